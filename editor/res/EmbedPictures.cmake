# The pictures under res/pictures are PNG files named "<resource number>-<name>.png"
# (made by scripts/make-skin-pictures). This writes a source holding each
# file's bytes under its resource number into the build tree, so the program
# carries them without any tool beyond CMake; a changed or added picture
# makes CMake write it again.
function(wendmoor_embed_pictures target folder)
  file(GLOB pictures CONFIGURE_DEPENDS "${folder}/*.png")
  list(SORT pictures)
  set(arrays "")
  set(entries "")
  foreach(picture IN LISTS pictures)
    get_filename_component(name "${picture}" NAME)
    string(REGEX MATCH "^[0-9]+" id "${name}")
    if(NOT id)
      message(FATAL_ERROR "${picture}: a picture's name starts with its resource number")
    endif()
    file(READ "${picture}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char picture${id}[] = {${bytes}};\n")
    string(APPEND entries "    {${id}, picture${id}, sizeof picture${id}},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${picture}")
  endforeach()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/EmbeddedPictures.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Written by EmbedPictures.cmake from res/pictures; not to be edited.
#include \"EmbeddedPictures.h\"

namespace {
${arrays}} // namespace

const EmbeddedPicture EMBEDDED_PICTURES[] = {
${entries}};
const int EMBEDDED_PICTURE_COUNT = int(sizeof EMBEDDED_PICTURES / sizeof EMBEDDED_PICTURES[0]);
" @ONLY)
  target_sources(${target} PRIVATE "${source}")
endfunction()
