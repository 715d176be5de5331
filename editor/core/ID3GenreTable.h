#pragma once

// The ID3 genre numbers 0..147 and their names, as the ID3v1 block stores
// them and the tag editors and mappings show them.
class ID3GenreTable {
public:
    static constexpr int kCount = 148;

    // The name of genre `number`, or null outside 0..147.
    static const char* GenreName(int number);
    // The number of the first genre whose name is byte for byte `name`, or -1.
    static int GenreIndex(const char* name);
};
