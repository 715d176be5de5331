#include "EditorApp.h"

// The one application object, built before main as the program expects.
CEditorApp theApp;

int main(int argc, char** argv)
{
    return theApp.Run(argc, argv);
}
