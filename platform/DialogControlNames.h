#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogTemplate.h"

namespace platform {

// The names assistive tools say for the controls of a dialog template. A
// control with a caption of its own (a button, a check, a group box) is
// named by it. Any other takes its name from the labels the eye connects it
// with: the label on its row to its left and the label heading its column
// above it, both within its group box: a grid of edits is named "60 Hz
// Left". When a group box names its fields like those of another box, its
// caption comes first ("Delay Left" rather than "Left" six times over); a
// control with no label of its own is named by its group box ("Presets").
class DialogControlNames {
public:
    explicit DialogControlNames(const DialogTemplate& dialog);

    // The name of the template's control at `index`; empty for labels.
    const std::string& At(size_t index) const { return names.at(index); }

    // The control the label at `index` alone names and that is named by it
    // alone, which assistive tools then relate to it; -1 when none.
    int BuddyOf(size_t label) const;

    // "&Name:" is said "Name".
    static std::string Caption(const std::string& text);

private:
    struct Place {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int CentreX() const { return (left + right) / 2; }
        int CentreY() const { return (top + bottom) / 2; }
    };

    static Place PlaceOf(const DialogControl& control);
    static bool IsLabel(const DialogControl& control);
    int GroupOf(size_t index) const;
    int NearestLabel(size_t index, const std::function<bool(size_t, const Place&)>& fits,
                     const std::function<int(const Place&)>& nearness) const;
    static bool SameRow(const Place& one, const Place& other);
    int RowLabel(size_t index) const;
    int ColumnLabel(size_t index) const;
    bool HeadsARow(size_t label) const;
    bool Blocked(size_t label, size_t index) const;
    std::string Join(int first, int second) const;
    void QualifySharedNames(const std::vector<bool>& fromLabels);

    const DialogTemplate& dialog;
    std::vector<int> groups; // index of each control's group box, or -1
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> namedBy; // the column and row labels of each control, or -1
};

} // namespace platform
