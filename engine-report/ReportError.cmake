# The fault reporter both libraries share: wendmoor_add_report_error(target
# Library) compiles it into target under Library's names (LibraryReportHook,
# LibrarySetReportHook, the kLibrary... values, "Library: " on standard
# error). The libraries use it, and so do the tests that compile the reporter
# in on its own.
set(WENDMOOR_REPORT_DIR ${CMAKE_CURRENT_LIST_DIR})

function(wendmoor_add_report_error target library)
  target_sources(${target} PRIVATE ${WENDMOOR_REPORT_DIR}/ReportError.cpp)
  target_include_directories(${target} PUBLIC ${WENDMOOR_REPORT_DIR})
  target_compile_definitions(${target} PRIVATE
    WENDMOOR_REPORT_LIBRARY=${library} WENDMOOR_REPORT_HEADER="${library}ReportHook.h")
endfunction()
