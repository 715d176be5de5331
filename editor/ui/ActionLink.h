#pragma once

#include <string>

#include "HyperLink.h"

// A link of the help contents: looks like a web link, and its target is a
// topic number ("1" to "23") that a click hands to the application.
class CActionLink : public CHyperLink {
public:
    // The topic number as text; fits the control to its text when it exists.
    void SetText(const std::string& text);

protected:
    void PreSubclassWindow() override;
    void OnClicked() override;
};
