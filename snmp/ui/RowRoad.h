#pragma once
// The row road beyond the single create and destroy of TableScreen.h: the combined SET that
// creates a row in one request, destroy with both messages, an undo list that takes back the
// rows a multi-step creation made when a later step is refused, and the scope that holds a DSL
// line or a bridge port down around a write.
//
//   screen::PortDownScope down(screen::PortDownScope::Line, lineIfIndex);
//   screen::RowUndo undo;
//   if (screen::CreateAndGo(AtmRowStatus + atm, atmColumns) != SnmpResultOk) return;  // the scope
//   undo.Created(AtmRowStatus + atm);                                                  // brings the
//   if (screen::CreateCombined(EoaRowStatus + eoa, eoaColumns) != SnmpResultOk) return; // line back
//   undo.Keep();                                                                       // up if it was

#include <span>
#include <string>
#include <vector>

#include <QString>

#include "snmp/Snmpunit.h"
#include "snmp/ui/TableScreen.h"

namespace screen {

// One SET: the row status := createAndWait (5), `columns` in order, then the row status :=
// createAndGo (4).
SnmpResult CreateCombined(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                          const DeviceTarget& target = {});

// One SET of the row status := destroy (6); shows `success` or `failure` as its result says.
// True on success.
bool DestroyAndReport(const std::string& rowStatusOid, const QString& success, const QString& failure,
                      const DeviceTarget& target = {});

// The rows a multi-step creation has made so far. Unless Keep() is called, leaving the scope
// destroys them, the last made first, each with one SET whose result is not looked at: a later
// step that was refused, or an error raised, leaves nothing half made on the device.
class RowUndo {
public:
    explicit RowUndo(DeviceTarget target = {});
    ~RowUndo();
    RowUndo(const RowUndo&) = delete;
    RowUndo& operator=(const RowUndo&) = delete;

    // A row was created; `rowStatusOid` is its complete row status OID.
    void Created(const std::string& rowStatusOid);
    // Every step succeeded: the rows stay.
    void Keep();
    // Destroys the rows made so far now, the last made first.
    void Undo();

private:
    DeviceTarget target_;
    std::vector<std::string> rows_;
};

// Holds a DSL line (ifAdminStatus) or a bridge port (the private bridge port admin status) down
// for a write. The one rule of the program: it reads the admin status first, then sets it to
// down (2); on every way out (success, refusal, an error raised) it sets it up (1) again, and
// only when the status it read was up. A port that was down stays down, and so does a port
// whose status read failed. Two other modes serve the writes whose own rule differs:
// AlwaysBackUp reads nothing and sets the port up at the end whatever it was; OnlyWhenUp
// sends the down SET only to a port whose status reads up, and nothing at all to a port whose
// status read failed (Held() is false, and the caller writes nothing). Neither SET's result
// stops the caller.
class PortDownScope {
public:
    enum Kind { Line, BridgePort };
    // DownAnyway: the one rule above. AlwaysBackUp: down without a read, up again on the way
    // out whatever the port was before. OnlyWhenUp: a port that reads anything but up is not
    // touched, and one whose status cannot be read is neither taken down nor written.
    enum WhenUnread { DownAnyway, OnlyWhenUp, AlwaysBackUp };

    // `index`: the line's ifIndex, or the bridge port number.
    PortDownScope(Kind kind, const std::string& index, DeviceTarget target = {}, WhenUnread unread = DownAnyway);
    ~PortDownScope();
    PortDownScope(const PortDownScope&) = delete;
    PortDownScope& operator=(const PortDownScope&) = delete;

    // Whether the port is set up again at the end: its status read before the write was up,
    // or the scope always brings it back.
    bool WasUp() const { return wasUp_; }
    // Whether the port was taken down (its status read, or DownAnyway).
    bool Held() const { return held_; }
    // Whether the device took the SET to down.
    bool WentDown() const { return wentDown_; }
    // Brings the port back now (when it was up, or always with AlwaysBackUp); the end of the
    // scope then does nothing. False when the SET to up failed (or raised); true when it
    // succeeded or was not needed.
    bool Restore();
    // The port stays as it stands now (down, or as the refused down SET left it): the end of the
    // scope sends nothing.
    void Leave() { restored_ = true; }

private:
    DeviceTarget target_;
    std::string oid_;
    bool wasUp_ = false;
    bool held_ = false;
    bool wentDown_ = false;
    bool restored_ = false;
};

}  // namespace screen
