// The trap receiver end to end: traps sent by snmptrap and by the simulated device reach the
// alarm list decoded; the local host's own traps do not; a missing trap port is said once.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <numeric>
#include <source_location>
#include <vector>

#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "platform/snmp/Ber.h"
#include "mainwindow/TrapThreadUnit.h"
#include "snmp/PortIndex.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/traps/TrapTestSupport.h"
#include "tools/devicesim/TrapSender.h"

namespace {

class TrapReceiver : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        IfIndexBaseTable.Fill("VEQ410");
        ClearAlarmList(list, QIcon());
    }
    void TearDown() override
    {
        receiver.reset();
        listener.reset();
        IfIndexBaseTable.Clear();
        DialogTest::TearDown();
    }

    void StartReceiver()
    {
        listener = std::make_unique<TrapListenerScope>();
        receiver = std::make_unique<TTrapThread>(&list, QIcon());
        receiver->start();
    }

    // The captions after the ready line, without their date text, once there are `expected`.
    QStringList TrapLines(int expected)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.topLevelItemCount() >= expected + 1; }, 60000));
        return ShownTrapLines();
    }
    // ... as the list shows them now.
    QStringList ShownTrapLines()
    {
        QStringList lines;
        for (const QString& caption : AlarmListCaptions(list).mid(1)) {
            const qsizetype text = caption.indexOf("    ");
            lines.append(text < 0 ? caption : caption.mid(text + 4));
        }
        return lines;
    }

    // What an overflow test finds in the list from line `from` on: its cold start traps from
    // 127.0.0.9 and its lost-traps lines, each read for its count.
    struct OverflowLines {
        QStringList lines;
        qsizetype traps = 0;
        std::vector<uint64_t> lostCounts;  // one a lost-traps line, in order
        QStringList others;                // lines that are neither
        uint64_t LostCounted() const { return std::accumulate(lostCounts.begin(), lostCounts.end(), uint64_t{0}); }
    };
    OverflowLines ShownOverflowLines(qsizetype from)
    {
        static const QRegularExpression lostLine("^([0-9]+) traps were lost: the trap queue was full\\.$");
        OverflowLines shown;
        shown.lines = ShownTrapLines().mid(from);
        for (const QString& line : shown.lines) {
            if (line == "IP:127.0.0.9    Cold start trap") {
                ++shown.traps;
            } else if (const auto match = lostLine.match(line); match.hasMatch()) {
                shown.lostCounts.push_back(match.captured(1).toULongLong());
            } else {
                shown.others.append(line);
            }
        }
        return shown;
    }
    // Waits until the lines from `from` on show `traps` traps and count `lost` lost ones. The
    // queue may fill more than once before the receiver takes its lines, above all on a busy
    // machine: then there are several lost-traps lines, each counting only what was dropped
    // since the line before, so that together they count each lost trap once.
    OverflowLines ExpectOverflowLines(qsizetype from, uint64_t traps, uint64_t lost,
                                      const std::source_location where = std::source_location::current())
    {
        const testing::ScopedTrace caller(where.file_name(), static_cast<int>(where.line()), "overflow lines");
        OverflowLines shown;
        const bool reached = QTest::qWaitFor(
            [&] {
                shown = ShownOverflowLines(from);
                return static_cast<uint64_t>(shown.traps) >= traps && shown.LostCounted() >= lost;
            },
            120000);
        const std::string seen = shown.lines.filter(" lost: ").join(" / ").toStdString();
        EXPECT_TRUE(reached) << shown.traps << " traps of " << traps << ", " << shown.LostCounted() << " lost of "
                             << lost << ": " << seen;
        EXPECT_EQ(static_cast<uint64_t>(shown.traps), traps);
        EXPECT_GE(shown.lostCounts.size(), 1u);
        EXPECT_EQ(shown.LostCounted(), lost) << seen;
        for (const uint64_t count : shown.lostCounts)
            EXPECT_GT(count, 0u) << seen;
        EXPECT_EQ(shown.others, QStringList());
        return shown;
    }

    QTreeWidget list;
    std::unique_ptr<TrapListenerScope> listener;
    std::unique_ptr<TTrapThread> receiver;
};

TEST_F(TrapReceiver, SnmptrapTrapsAppearDecodedAndTheLocalHostsAreHidden)
{
    StartReceiver();
    ASSERT_NE(receiver->TrapEvent(), nullptr);
    const uint16_t port = listener->port;
    ASSERT_TRUE(RunSnmptrap(port, {".1.3.6.1.4.1.5432", "0.0.0.0", "2", "0", "1", ".1.3.6.1.2.1.2.2.1.8.7", "i", "2"},
                            "127.0.0.7"));
    // Hidden: the host itself.
    ASSERT_TRUE(RunSnmptrap(port, {".1.3.6.1.4.1.5432", "0.0.0.0", "0", "0", "1"}, "127.0.0.1"));
    // Shown: addresses whose text merely begins with "127.0.0.1".
    ASSERT_TRUE(RunSnmptrap(port, {".1.3.6.1.4.1.5432", "0.0.0.0", "0", "0", "1"}, "127.0.0.15"));
    ASSERT_TRUE(RunSnmptrap(port, {".1.3.6.1.4.1.5432", "0.0.0.0", "6", "1", "1", ".1.3.6.1.2.1.1.3.0", "t", "5",
                                   ".1.3.6.1.2.1.10.94.1.1.4.1.2.6", "u", "8000000", ".1.3.6.1.2.1.2.2.1.7.2", "i", "2"},
                            "127.0.0.100"));
    const QStringList expected = {
        "IP:127.0.0.7    port-3 Link Down",
        "IP:127.0.0.15    Cold start trap",
        "IP:127.0.0.100    port-2 Rate changed to 8000000 bps trap",
        "IP:127.0.0.100    ethernet port-2 Disabled",
    };
    // The traps are taken in the order sent: a shown 127.0.0.1 trap would stand among these lines.
    EXPECT_EQ(TrapLines(expected.size()).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(list.topLevelItemCount(), expected.size() + 1) << "the 127.0.0.1 trap was shown";
    EXPECT_EQ(receiver->LinesAdded(), static_cast<uint64_t>(expected.size()));
}

TEST_F(TrapReceiver, EveryKindTheSimulatedDeviceSendsAppears)
{
    StartReceiver();
    const auto traps = devicesim::SampleTraps(5, 2);  // DSL port 3
    for (const auto& trap : traps)
        ASSERT_TRUE(devicesim::SendTrap(trap, "public", "127.0.0.2", "127.0.0.1", listener->port));
    const QStringList expected = {
        "IP:127.0.0.2    Cold start trap",
        "IP:127.0.0.2    Warm start trap",
        "IP:127.0.0.2    port-3 Link Down",
        "IP:127.0.0.2    port-3 Link Up",
        "IP:127.0.0.2    Authentication failure trap",
        "IP:127.0.0.2    ethernet port-1 Enabled",
        "IP:127.0.0.2    port-3 ATUC Loss of Signal Current 15-minute threshold hit",
        "IP:127.0.0.2    port-3 ATUR Loss of Frame Current 1-Day threshold hit",
        "IP:127.0.0.2    port-3 Initial failure trapcause : lossOfSignal",
        "IP:127.0.0.2    port-3 Rate changed to 8000000 bps trap",
        "IP:127.0.0.2    port-3 Rate changed from 800000 bps trap",
        "IP:127.0.0.2    port-3 ATUC Current 15-minute Severely Errored Seconds trap",
        "IP:127.0.0.2    port-3  Operation state change trap",
        "IP:127.0.0.2    port-3 Power Management State changed to L2",
        "IP:127.0.0.2    DHCP client could not get an IP Address from DHCP server.",
        "IP:127.0.0.2    port-3 ATUC Current 15-minute Forward error correction trap",
        "IP:127.0.0.2.1.3.6.1.2.1.1.3.0",
    };
    EXPECT_EQ(TrapLines(expected.size()).join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST_F(TrapReceiver, LinesCarryTheDateTextAndTheTrapLamp)
{
    const QIcon lamp = QIcon(QPixmap(16, 16));
    TrapListenerScope scope;
    TTrapThread thread(&list, lamp);
    thread.start();
    const QString before = AlarmDateText(QDateTime::currentDateTime());
    ASSERT_TRUE(devicesim::SendTrap(devicesim::SampleTraps(5)[0], "public", "127.0.0.3", "127.0.0.1", scope.port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.topLevelItemCount() == 2; }, 60000));
    const QString after = AlarmDateText(QDateTime::currentDateTime());
    const QString caption = list.topLevelItem(1)->text(0);
    EXPECT_TRUE(caption == before + "    IP:127.0.0.3    Cold start trap" ||
                caption == after + "    IP:127.0.0.3    Cold start trap")
        << caption.toStdString();
    EXPECT_EQ(list.topLevelItem(1)->icon(0).cacheKey(), lamp.cacheKey());
}

// A cold start trap from 127.0.0.9 padded to about 60 kB, so that few of them fill the
// listener's queue.
std::string LargeColdStartTrap()
{
    snmp::Message message;
    message.community = "public";
    message.pduType = snmp::pdu::Trap;
    message.trap.enterprise = {1, 3, 6, 1, 4, 1, 5432};
    message.trap.agentAddress = Octets({127, 0, 0, 9});
    message.trap.genericTrap = 0;
    message.trap.bindings = {{{1, 3, 6, 1, 2, 1, 1, 5, 0}, AsnValue::MakeOctets(std::string(60000, 'x'))}};
    return snmp::EncodeMessage(message);
}

// How many such datagrams pass what the queue's 64 MB and the receiver's held step of 500 lines
// can take.
uint64_t OverfillingCount(const std::string& datagram) { return 64u * 1024 * 1024 / datagram.size() + 500 + 40; }

TEST_F(TrapReceiver, TrapsDroppedForAFullQueueAreCountedInTheList)
{
    StartReceiver();
    // Large traps while the UI thread takes no line: the receiver holds its first step (500
    // lines at most, one a trap), and the listener's queue fills up to its 64 MB and drops the
    // rest.
    const std::string datagram = LargeColdStartTrap();
    OneByOneTrapSender sender(listener->port, "127.0.0.9");
    const uint64_t sent = OverfillingCount(datagram);
    for (uint64_t i = 0; i < sent; ++i)
        ASSERT_NO_FATAL_FAILURE(sender.Send(datagram));
    const uint64_t lost = sent - snmp::TrapCounters().received;
    ASSERT_GE(lost, 20u);

    const OverflowLines shown = ExpectOverflowLines(0, sent - lost, lost);
    EXPECT_EQ(receiver->LinesAdded(), static_cast<uint64_t>(shown.lines.size()));
}

// The queue fills twice: the lost-traps lines of each fill count the traps dropped in that
// fill, never those of the first full queue again.
TEST_F(TrapReceiver, EachLostTrapsLineCountsOnlyWhatWasLostSinceTheLineBefore)
{
    StartReceiver();
    const std::string datagram = LargeColdStartTrap();
    OneByOneTrapSender sender(listener->port, "127.0.0.9");
    const uint64_t perFill = OverfillingCount(datagram);

    snmp::TrapListenerCounters before = snmp::TrapCounters();
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill);
        const qsizetype from = ShownTrapLines().size();
        // The UI thread takes no line while the datagrams go out: the receiver's step waits.
        for (uint64_t i = 0; i < perFill; ++i)
            ASSERT_NO_FATAL_FAILURE(sender.Send(datagram));
        const auto counters = snmp::TrapCounters();
        const uint64_t lost = counters.overflow - before.overflow;
        ASSERT_GE(lost, 20u);
        // Every line of this fill is in before the next fill begins.
        ExpectOverflowLines(from, counters.received - before.received, lost);
        if (HasFailure())
            return;
        before = counters;
    }
    EXPECT_EQ(receiver->LinesAdded(), static_cast<uint64_t>(ShownTrapLines().size()));
}

TEST_F(TrapReceiver, WithoutTheTrapPortItSaysSoOnceAndShowsNothing)
{
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    snmp::SetTrapPort(ntohs(address.sin_port));

    TTrapThread thread(&list, QIcon());
    thread.start();
    EXPECT_EQ(thread.TrapEvent(), nullptr);
    EXPECT_EQ(user.MessageTexts(), QStringList{"You have to install Trap Service for receiving trap."});
    EXPECT_TRUE(thread.wait(5000)) << "the receiver should end at once";
    EXPECT_EQ(list.topLevelItemCount(), 1);
    close(holder);
    snmp::SetTrapPort(162);
}

}  // namespace
