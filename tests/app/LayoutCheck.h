#pragma once
// What an operator sees of a shown window, checked as rules: the window fits a 1,024 x 768
// screen, every control lies inside its window and its containers, no two visible controls overlap, every caption, column title and
// cell text fits its control or column in the font it is drawn with, no list needs a sideways
// scroll where its window could still grow on the screen, and a selected list row's text stands out from its background.

#include <string>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace layoutcheck {

// The faults of `window` as it stands now, one line each, naming the control by its
// objectName (or its class where it has none).
std::vector<std::string> Faults(QWidget& window);

// The smallest screen the program is used on.
inline constexpr int ScreenWidth = 1024;
inline constexpr int ScreenHeight = 768;

// Whether `window` fits that screen: at the size it has now (with its frame) when `atItsSize`,
// and always at the smallest size its layout lets it shrink to; one line per fault.
std::vector<std::string> ScreenFaults(const QWidget& window, bool atItsSize);

// The contrast ratio (1 to 21, as the accessibility guidelines define it) between the text and
// the background of `view`'s first row, drawn selected. The row is selected with the view's
// signals held, and put back as it was. An empty list view gets a passing row for the look.
double SelectedRowContrast(QAbstractItemView& view);

}  // namespace layoutcheck
