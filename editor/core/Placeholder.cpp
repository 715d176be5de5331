// Holds the core's place until its first unit lands.
