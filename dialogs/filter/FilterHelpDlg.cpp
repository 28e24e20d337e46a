/*
 * Shows the four steps of building a filter, each beside a picture of the button that performs it,
 * above a single exit button.
 */
#include "dialogs/filter/FilterHelpDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFilterHelpDialog* FilterHelpDialog = nullptr;

TFilterHelpDialog::TFilterHelpDialog(QWidget* parent) : TDeviceDialog(parent, "FilterHelpDialog", "Filter Help Dialog")
{
    auto* grid = new QGridLayout;
    const struct {
        const char* text;
        const char* button;
    } steps[] = {{"Create a completed filter has 4 steps : 1. Add a Rule.", "&Add"},
                 {"2. Add a SubRule under the Rule.", "&Add"},
                 {"3. Enable the Rule.", "E&nable Rule"},
                 {"4. Mapping the rule to a kind of Interface.", "&Apply"}};
    int row = 0;
    for (const auto& step : steps) {
        grid->addWidget(new QLabel(step.text, this), row, 0);
        // Drawn as the button to press; it does nothing here.
        auto* picture = new QPushButton(step.button, this);
        // NoFocus keeps Tab off these dead buttons; row++ moves on through rows 0 to 3.
        picture->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(picture, row++, 1);
    }
    CancelBtn = AddExitButton();
    // The empty list leaves the exit button as the only working button.
    LayOutAboveButtons(grid, {}, CancelBtn);
}
