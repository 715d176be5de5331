#pragma once

// Holds the Vorbis comments read during an import. Empty until the import
// exists.
class COGGInfoDialog {};
