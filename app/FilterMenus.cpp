#include "app/FilterMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"

void ConnectFilterMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuFilterRule", "PopupFilterRule"}, [] { ShowIfCreated(FilterRuleDialog); });
    OnItems(form, {"MainMenuFilterMapping"}, [] { ShowIfCreated(InterfaceMappingToRuleDialog); });
    // The pop-up reads the rules and their mappings once more after the dialog has closed.
    OnItems(form, {"PopupFilterMapping"}, [] {
        ShowIfCreatedThenFormShow(InterfaceMappingToRuleDialog);
    });

    // The sub-rule list. The pop-up arms its refresh once more after the dialog has closed.
    // The filter wizard's items stay hidden and do nothing; its pages are opened by nothing.
    OnItems(form, {"MainMenuFilterSubRule"}, [] { ShowIfCreated(FilterSubRuleDialog); });
    OnItems(form, {"PopupFilterSubRule"}, [] {
        ShowIfCreatedThenFormShow(FilterSubRuleDialog);
    });
}
