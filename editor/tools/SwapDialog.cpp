/*
 * Pairs the IDD_SWAP template with SWAP_TOOL, adding no options.
 */
#include "SwapDialog.h"

CSwapDialog::CSwapDialog() : CSampleToolDialog(IDD_SWAP, SWAP_TOOL) {}
