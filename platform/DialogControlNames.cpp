#include "platform/DialogControlNames.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace platform {

namespace {

// Template coordinates are in dialog units; a unit or two of slack keeps a
// label that touches its control in place.
constexpr int kSlack = 2;
// A drop-down list's template height takes in its open list; closed, it
// stands one line high.
constexpr int kClosedListHeight = 12;

bool TakesCaption(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: return true;
    default: return false;
    }
}

} // namespace

DialogControlNames::DialogControlNames(const DialogTemplate& dialog) : dialog(dialog)
{
    const size_t count = dialog.controls.size();
    groups.resize(count);
    for (size_t index = 0; index < count; ++index)
        groups[index] = GroupOf(index);
    names.resize(count);
    namedBy.assign(count, {-1, -1});
    std::vector<bool> fromLabels(count, false);
    for (size_t index = 0; index < count; ++index) {
        const DialogControl& control = dialog.controls[index];
        if (control.kind == ControlKind::Static || control.kind == ControlKind::Picture)
            continue;
        names[index] = Caption(control.text);
        if (!names[index].empty() || TakesCaption(control.kind))
            continue;
        namedBy[index] = {ColumnLabel(index), RowLabel(index)};
        names[index] = Join(namedBy[index].first, namedBy[index].second);
        fromLabels[index] = !names[index].empty();
        if (names[index].empty() && groups[index] >= 0)
            names[index] = Caption(dialog.controls[size_t(groups[index])].text);
    }
    QualifySharedNames(fromLabels);
}

std::string DialogControlNames::Caption(const std::string& text)
{
    std::string name;
    for (char c : text) {
        if (c != '&')
            name += c;
    }
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
    if (name.back() == ':')
        name.pop_back();
    return name;
}

DialogControlNames::Place DialogControlNames::PlaceOf(const DialogControl& control)
{
    int height = control.cy;
    if (control.kind == ControlKind::DropDownList || control.kind == ControlKind::ComboBox)
        height = std::min(height, kClosedListHeight);
    return {control.x, control.y, control.x + control.cx, control.y + height};
}

bool DialogControlNames::IsLabel(const DialogControl& control)
{
    return control.kind == ControlKind::Static && !Caption(control.text).empty();
}

// The innermost group box around the control's centre.
int DialogControlNames::GroupOf(size_t index) const
{
    const Place place = PlaceOf(dialog.controls[index]);
    int group = -1;
    long smallest = 0;
    for (size_t box = 0; box < dialog.controls.size(); ++box) {
        const DialogControl& candidate = dialog.controls[box];
        if (box == index || candidate.kind != ControlKind::GroupBox)
            continue;
        const Place around = PlaceOf(candidate);
        const bool inside = around.left <= place.CentreX() && place.CentreX() <= around.right &&
                            around.top <= place.CentreY() && place.CentreY() <= around.bottom;
        const long area = long(candidate.cx) * candidate.cy;
        if (inside && (group < 0 || area < smallest)) {
            group = int(box);
            smallest = area;
        }
    }
    return group;
}

// The control of the control's group box that `fits` and stands nearest,
// the one with the greatest `nearness`; -1 when none fits.
int DialogControlNames::NearestLabel(size_t index, const std::function<bool(size_t, const Place&)>& fits,
                                     const std::function<int(const Place&)>& nearness) const
{
    int best = -1;
    int bestNearness = 0;
    for (size_t label = 0; label < dialog.controls.size(); ++label) {
        if (label == index || groups[label] != groups[index])
            continue;
        const Place at = PlaceOf(dialog.controls[label]);
        if (fits(label, at) && (best < 0 || nearness(at) > bestNearness)) {
            best = int(label);
            bestNearness = nearness(at);
        }
    }
    return best;
}

bool DialogControlNames::SameRow(const Place& one, const Place& other)
{
    const int height = std::min(one.bottom - one.top, other.bottom - other.top);
    return std::abs(one.CentreY() - other.CentreY()) * 2 <= height;
}

// The nearest text ending left of the control on its row: a label, or the
// caption of a check or radio button a sentence begins with ("Ask to split
// file when file is [10] or longer").
int DialogControlNames::RowLabel(size_t index) const
{
    const Place place = PlaceOf(dialog.controls[index]);
    auto fits = [&](size_t label, const Place& at) {
        const DialogControl& candidate = dialog.controls[label];
        const bool choice = candidate.kind == ControlKind::CheckBox || candidate.kind == ControlKind::RadioButton;
        const bool text = IsLabel(candidate) || (choice && !Caption(candidate.text).empty());
        return text && SameRow(at, place) && at.left < place.left && at.right <= place.CentreX();
    };
    return NearestLabel(index, fits, [](const Place& at) { return at.right; });
}

// The nearest label above the control that lines up with it, by its left
// edge, its centre or its right edge, on a row of labels alone: a heading,
// not a sentence that happens to run over it or ends above it. A heading
// reaches down a column of controls of one kind, not past controls of
// another. A label below a control is its description.
int DialogControlNames::ColumnLabel(size_t index) const
{
    const Place place = PlaceOf(dialog.controls[index]);
    auto fits = [&](size_t label, const Place& at) {
        const bool linedUp = std::abs(at.left - place.left) <= kSlack ||
                             std::abs(at.CentreX() - place.CentreX()) <= kSlack ||
                             std::abs(at.right - place.right) <= kSlack;
        return IsLabel(dialog.controls[label]) && linedUp && at.bottom <= place.top + kSlack && HeadsARow(label) &&
               !Blocked(label, index);
    };
    return NearestLabel(index, fits, [](const Place& at) { return at.bottom; });
}

bool DialogControlNames::HeadsARow(size_t label) const
{
    const Place at = PlaceOf(dialog.controls[label]);
    for (size_t other = 0; other < dialog.controls.size(); ++other) {
        const DialogControl& beside = dialog.controls[other];
        if (groups[other] == groups[label] && beside.kind != ControlKind::Static &&
            beside.kind != ControlKind::GroupBox && SameRow(PlaceOf(beside), at))
            return false;
    }
    return true;
}

bool DialogControlNames::Blocked(size_t label, size_t index) const
{
    const int top = PlaceOf(dialog.controls[label]).bottom;
    const Place to = PlaceOf(dialog.controls[index]);
    for (size_t other = 0; other < dialog.controls.size(); ++other) {
        const DialogControl& between = dialog.controls[other];
        if (other == index || between.kind == dialog.controls[index].kind || between.kind == ControlKind::Static ||
            between.kind == ControlKind::GroupBox)
            continue;
        const Place at = PlaceOf(between);
        const bool inColumn = at.left < to.right && to.left < at.right;
        if (inColumn && at.top >= top - kSlack && at.bottom <= to.top + kSlack)
            return true;
    }
    return false;
}

std::string DialogControlNames::Join(int first, int second) const
{
    std::string name = first < 0 ? std::string() : Caption(dialog.controls[size_t(first)].text);
    if (second >= 0) {
        if (!name.empty())
            name += ' ';
        name += Caption(dialog.controls[size_t(second)].text);
    }
    return name;
}

// Groups whose fields are named like fields of another group say their
// caption first, for each of their fields alike.
void DialogControlNames::QualifySharedNames(const std::vector<bool>& fromLabels)
{
    std::set<int> sharing;
    for (size_t one = 0; one < names.size(); ++one) {
        for (size_t other = 0; other < names.size() && fromLabels[one]; ++other) {
            if (fromLabels[other] && groups[other] != groups[one] && names[other] == names[one])
                sharing.insert(groups[one]);
        }
    }
    for (size_t index = 0; index < names.size(); ++index) {
        if (fromLabels[index] && groups[index] >= 0 && sharing.count(groups[index]))
            names[index] = Caption(dialog.controls[size_t(groups[index])].text) + ' ' + names[index];
    }
}

int DialogControlNames::BuddyOf(size_t label) const
{
    int buddy = -1;
    for (size_t index = 0; index < namedBy.size(); ++index) {
        if (namedBy[index].first != int(label) && namedBy[index].second != int(label))
            continue;
        const bool alone = namedBy[index].first < 0 || namedBy[index].second < 0;
        if (buddy >= 0 || !alone)
            return -1;
        buddy = int(index);
    }
    return buddy;
}

} // namespace platform
