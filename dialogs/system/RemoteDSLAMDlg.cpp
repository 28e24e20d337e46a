#include "dialogs/system/RemoteDSLAMDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/HandlerScope.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TRemoteDSLAMDialog* RemoteDSLAMDialog = nullptr;

const screen::TableSpec& RemoteDslamTable()
{
    // Column 2 the address, column 3 the proxy port; the index begins with the UDP port.
    static const screen::TableSpec table{"DSLAMListView", screen::PrivateOid2(".6.2.1."), {2, 3}, tablemax::Ports};
    return table;
}

namespace remote_dslam {

void ClearStatusButtons(QRadioButton& enable, QRadioButton& disable)
{
    // Exclusive radio buttons refuse to be cleared one by one.
    for (QRadioButton* button : {&enable, &disable}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// 0 is disabled, any other value enabled; Apply sends 1 when "Enable" is chosen, else 0 (with
// neither chosen Apply sends nothing: btnApplyClick).
const screen::Field Fields[] = {
    {.control = "rbEnable", .oid = screen::PrivateOid2(".6.1.1.0"), .codec = screen::Codec::Custom, .write = true,
     .show =
         [](QWidget& enable, const screen::FieldValue& value) {
             auto* disable = enable.parentWidget()->findChild<QRadioButton*>("rbDisable");
             (value.text == "0" ? disable : static_cast<QRadioButton*>(&enable))->setChecked(true);
         },
     .item = [](const std::string& oid, const QWidget& enable) {
         return screen::IntegerItem(oid, static_cast<const QRadioButton&>(enable).isChecked() ? "1" : "0");
     },
     .partner = "rbDisable"},
};

}  // namespace remote_dslam

TRemoteDSLAMDialog::TRemoteDSLAMDialog(QWidget* parent) : TDeviceDialog(parent, "RemoteDSLAMDialog", "Remote DSLAM")
{
    rbEnable = new QRadioButton("Enable", this);
    rbEnable->setObjectName("rbEnable");
    rbDisable = new QRadioButton("Disable", this);
    rbDisable->setObjectName("rbDisable");
    Label1 = screen::BuddyLabel(this, "Remote DSLAM status:", rbEnable, "Label1");
    btnApply = AddButton("btnApply", "A&pply", [this] { btnApplyClick(); });

    DSLAMListView = screen::NewListView(this, RemoteDslamTable().list,
                                        {{" IP Address", 150}, {" UDP Port", 80}, {" Proxy Port", 80}});
    // This list keeps the window's own background, not the table dialogs' colour.
    QPalette plain = DSLAMListView->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Base));
    DSLAMListView->setPalette(plain);

    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    AddBtn->setEnabled(false);
    DeleteBtn = screen::NewButton(this, "DeleteBtn", "&Delete");
    DeleteBtn->setEnabled(false);
    CancelBtn = AddExitButton();

    auto* status = new QHBoxLayout;
    status->addWidget(Label1);
    status->addWidget(rbEnable);
    status->addWidget(rbDisable);
    status->addStretch();
    status->addWidget(btnApply);
    auto* content = new QVBoxLayout;
    content->addLayout(status);
    content->addWidget(DSLAMListView);
    LayOutAboveButtons(content, {RefreshButton, AddBtn, DeleteBtn}, CancelBtn);

    screen_ = std::make_unique<screen::FieldScreen>(*this, remote_dslam::Fields);
    screen_->SendEveryField();
}

TRemoteDSLAMDialog::~TRemoteDSLAMDialog() = default;

bool TRemoteDSLAMDialog::ListRemoteDslams()
{
    DSLAMListView->clear();
    return !screen::EndedPastBound(screen::WalkTable(RemoteDslamTable().entryOid, RemoteDslamTable().columns, RemoteDslamTable().maxRows, [this](const screen::TableRow& row) {
        // The port is the index before its first dot; an index of one number has none.
        const size_t dot = row.index.find('.');
        screen::AddListItem(*DSLAMListView, row.Value(0),
                            {dot == std::string::npos ? std::string() : row.index.substr(0, dot), row.Value(1)});
    }));
}

void TRemoteDSLAMDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    if (!ListRemoteDslams())
        return;
    // A failed read leaves both buttons clear.
    remote_dslam::ClearStatusButtons(*rbEnable, *rbDisable);
    if (!screen_->Read({}, RemoteDslamStatusReadFailed))
        platform::ui::ShowMessage(RemoteDslamStatusReadFailed);
}

void TRemoteDSLAMDialog::btnApplyClick()
{
    // Neither button is chosen only after a status read that failed: a status written then would
    // be nobody's choice.
    if (!rbEnable->isChecked() && !rbDisable->isChecked())
        throw platform::HandlerStop{RemoteDslamStatusReadFailed};
    screen::ApplyScreen(*screen_);
    (RemoteDSLAMDialog != nullptr ? RemoteDSLAMDialog : this)->RefreshButtonClick();
}
