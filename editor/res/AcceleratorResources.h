#pragma once

#include "platform/AcceleratorTemplate.h"

// The program's accelerator tables by id. An unknown id gives an empty
// table (id 0), whose keys do nothing.
const platform::AcceleratorTemplate& LoadAcceleratorResource(int id);
