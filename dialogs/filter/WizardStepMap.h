#pragma once
// The filter wizard's step map at the left of each wizard page: five boxes from Start to
// Finish joined by arrows, the page's own place drawn green.

class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace filter_wizard {

enum class WizardPlace { AddRule, IntoSubRule, AddSubRule, AddMapping };

// A picture label named "Image1" holding the map with `place` marked, drawn when first shown.
QLabel* NewWizardStepMap(QWidget* parent, WizardPlace place);

// A wizard page's layout: the map at the left, `form` beside it, and the page's one button
// (Next or Finish) at the bottom right. The pages have no cancel button: closing the window
// ends the step. Answers the map.
QLabel* LayOutWizardPage(QDialog& page, WizardPlace place, QLayout* form, QPushButton* button);

}  // namespace filter_wizard
