// SNMPGet: positions, failures, Clear and the 64-slot limit.

#include <gtest/gtest.h>

#include "AgentFixture.h"

using GetTest = AgentTest;

// The answer is read back by position, in the order the OIDs were added. Any position from 0 to
// one less than the count has an OID, a value and a raw copy. Every other position gives empty
// text and nullptr.
TEST_F(GetTest, PositionsOutsideTheAnswerGiveNothing)
{
    SNMPGet get;
    get.AddOid(SysName);
    get.AddOid(".1.3.6.1.2.1.1..4.0");  // a doubled dot comes back in the answer's own form
    get.AddOid(SysObjectID);
    ASSERT_EQ(get.Get(), SnmpResultOk);

    EXPECT_EQ(get.Value(0), "KWO_L_DC");
    EXPECT_EQ(get.Oid(1), SysContact);
    EXPECT_NE(get.RawValue(2), nullptr);
    // The cases are -1 (before the first), 3 (one past the last) and 5 (further out).
    for (const int position : {-1, 3, 5}) {
        EXPECT_EQ(get.Value(position), "") << position;
        EXPECT_EQ(get.Oid(position), "") << position;
        EXPECT_EQ(get.RawValue(position), nullptr) << position;
    }
}

// RawSlotCount raw copies can be kept, so slot 63 is the last one filled and slot 64 never exists.
TEST_F(GetTest, AllSixtyFourSlotsAndNoMore)
{
    SNMPGet get;
    for (size_t i = 0; i < RawSlotCount; ++i)
        get.AddOid(SysName);
    ASSERT_EQ(get.Get(), SnmpResultOk);
    ASSERT_NE(get.RawValue(63), nullptr);
    EXPECT_EQ(*get.RawValue(63), "KWO_L_DC");
    EXPECT_EQ(get.RawValue(64), nullptr);

    // One more OID than slots: refused, nothing sent, the object as it was.
    agent.ClearLog();
    get.AddOid(SysName);
    EXPECT_EQ(get.Get(), SnmpResultFailed);
    EXPECT_EQ(get.GetNext(), SnmpResultFailed);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(get.OidList.size(), RawSlotCount + 1);
    EXPECT_EQ(get.Value(0), "KWO_L_DC");
}

TEST_F(GetTest, FailedGetOfAFreshObjectLeavesItEmpty)
{
    // With the device silenced, a failed Get on a new object fills no value and no raw copy, but
    // the OID list keeps what was added.
    Silence(true);
    SNMPGet get;
    get.AddOid(SysName);
    EXPECT_EQ(get.Get(), SnmpResultFailed);
    EXPECT_EQ(get.Value(0), "");
    EXPECT_EQ(get.Oid(0), SysName);
    EXPECT_EQ(get.RawValue(0), nullptr);
}

TEST_F(GetTest, MissingObjectIsNoSuchName)
{
    SnmpLastErrorStatus = 0;
    SNMPGet get;
    get.AddOid(SysName);
    // One missing object fails the whole request as an agent error, so even the present sysName
    // gets no value.
    get.AddOid(PrivateOid(".97.1.0"));
    EXPECT_EQ(get.Get(), SnmpResultAgentError);
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);
    EXPECT_EQ(get.Value(0), "");
}

TEST_F(GetTest, TheRequestsOwnErrorStatusIsNotLeftOverFromAnEarlierOne)
{
    SNMPGet get;
    get.AddOid(PrivateOid(".97.1.0"));
    ASSERT_EQ(get.Get(), SnmpResultAgentError);
    // SnmpRequestErrorStatus belongs to the latest request and is reset by it, so the time-out
    // that follows reads 0. SnmpLastErrorStatus is changed only by an agent error.
    EXPECT_EQ(SnmpRequestErrorStatus(), snmp::error::NoSuchName);
    Silence(true);
    EXPECT_EQ(get.Get(), SnmpResultFailed);
    EXPECT_EQ(SnmpRequestErrorStatus(), 0);
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);  // sticky, unlike the request's own
}

TEST_F(GetTest, FailedGetAfterASuccessFreesTheRawCopies)
{
    SNMPGet get;
    get.AddOid(SysName);
    ASSERT_EQ(get.Get(), SnmpResultOk);
    Silence(true);
    // A failed Get drops every raw copy but leaves the value list from the last success.
    EXPECT_EQ(get.Get(), SnmpResultFailed);
    EXPECT_EQ(get.Value(0), "KWO_L_DC");  // the value list is left as it was
    EXPECT_EQ(get.RawValue(0), nullptr);
}

TEST_F(GetTest, ClearGivesAFreshObject)
{
    SNMPGet get;
    get.AddOid(SysName);
    ASSERT_EQ(get.Get(), SnmpResultOk);
    // After Clear the object answers like a new one. The next Get holds only the OIDs added after
    // the Clear.
    get.Clear();
    EXPECT_TRUE(get.OidList.empty());
    EXPECT_EQ(get.Value(0), "");
    EXPECT_EQ(get.RawValue(0), nullptr);

    get.AddOid(SysContact);
    ASSERT_EQ(get.Get(), SnmpResultOk);
    EXPECT_EQ(get.OidList, TextList{SysContact});
    EXPECT_EQ(get.ValueList.size(), 1u);
}

TEST_F(GetTest, SecondRequestWithoutClearAsksForTheFirstAnswerAgain)
{
    SNMPGet get;
    get.AddOid(".1.3.6.1.2.1.1.4");
    // GetNext replaces each OID with the one the agent returned, and AddOid appends after them.
    // Traced: the first call turns ".1.3.6.1.2.1.1.4" into sysContact.0. Adding sysName gives
    // [sysContact.0, sysName.0], and the second call returns their successors, [sysName.0,
    // .1.3.6.1.2.1.1.6.0].
    ASSERT_EQ(get.GetNext(), SnmpResultOk);
    get.AddOid(SysName);
    ASSERT_EQ(get.GetNext(), SnmpResultOk);
    EXPECT_EQ(get.OidList, (TextList{SysName, ".1.3.6.1.2.1.1.6.0"}));
}
