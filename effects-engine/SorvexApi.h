#pragma once

// Only the exported class and the report hook are visible outside the
// library; everything else binds inside it, so the library's own
// ReportError never collides with the program's.
#define SORVEX_API __attribute__((visibility("default")))
