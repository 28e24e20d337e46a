#include "app/FilterMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"

void ConnectFilterMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuFilterRule", "PopupFilterRule"}, [] { ShowIfCreated(FilterRuleDialog); });
    OnItems(form, {"MainMenuFilterMapping"}, [] { ShowIfCreated(InterfaceMappingToRuleDialog); });
    // The pop-up reads the rules and their mappings once more after the dialog has closed.
    OnItems(form, {"PopupFilterMapping"}, [] {
        ShowIfCreated(InterfaceMappingToRuleDialog);
        if (InterfaceMappingToRuleDialog != nullptr)
            InterfaceMappingToRuleDialog->FormShow();
    });
}
