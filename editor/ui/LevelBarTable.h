#pragma once

// The bar position 0..100 a level meter shows for a level 0..99: loud
// levels are spread out, so the bar reads like a meter in decibels. Levels
// outside 0..99 show as the nearest end.
int LevelToBar(int level);
