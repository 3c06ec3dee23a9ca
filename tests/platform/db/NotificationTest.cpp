#include "LocalDbTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class NotificationTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        exec("INSERT INTO Cart (USER_CART_SEQ, ORDER_QTY) VALUES (1, 1), (2, 2), (3, 3)");
        query.SetConnection(&connection);
        query.SQL.Add("SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    }

    // The changes recorded since the last call, as short words.
    std::vector<std::string> taken()
    {
        std::vector<std::string> words;
        for (const TDataChange& change : recorder.changes) {
            switch (change.Event) {
            case TDataEvent::Opened: words.push_back("opened"); break;
            case TDataEvent::Closed: words.push_back("closed"); break;
            case TDataEvent::Requeried: words.push_back("requeried"); break;
            case TDataEvent::Scrolled:
                words.push_back(change.Cause == TMoveCause::User ? "moved by user" : "moved");
                break;
            case TDataEvent::RecordChanged: words.push_back("record"); break;
            case TDataEvent::StateChanged: words.push_back("state"); break;
            case TDataEvent::UpdateData: words.push_back("update"); break;
            }
        }
        recorder.changes.clear();
        return words;
    }

    TADOQuery query{"sqlCart"};
    ChangeRecorder recorder{query};
};

} // namespace

TEST_F(NotificationTest, EveryChangeIsToldWithItsCause)
{
    query.Open();
    EXPECT_THAT(taken(), ElementsAre("opened"));
    query.Next();
    query.SetRecNo(3, TMoveCause::User);
    query.Locate("USER_CART_SEQ", TVariant(1));
    query.Locate("USER_CART_SEQ", TVariant(1)); // already there: nothing moves
    EXPECT_THAT(taken(), ElementsAre("moved", "moved by user", "moved"));

    query.Edit();
    query.FieldByName("ORDER_QTY").SetAsInteger(5);
    query.Post();
    EXPECT_THAT(taken(), ElementsAre("state", "record", "update", "state", "record"));

    query.Requery();
    query.Close();
    query.Close();
    EXPECT_THAT(taken(), ElementsAre("requeried", "closed"));
}

TEST_F(NotificationTest, ABoundControlWritesItsTextWhenAPostIsNear)
{
    // A grid's editor holds typed text until the data set asks for it.
    QObject::connect(&recorder.source, &TDataSource::DataChange, &recorder.source, [this](const TDataChange& change) {
        if (change.Event == TDataEvent::UpdateData)
            query.FieldByName("ORDER_QTY").SetAsString("42");
    });
    query.Open();
    query.Edit();
    query.Next();
    EXPECT_EQ(column("SELECT ORDER_QTY FROM Cart WHERE USER_CART_SEQ = 1", "ORDER_QTY"),
              std::vector<std::string>{"42"});
}

TEST_F(NotificationTest, AHandlerMayReopenTheQueryItIsToldAbout)
{
    int reopened = 0;
    QObject::connect(&recorder.source, &TDataSource::DataChange, &recorder.source, [&](const TDataChange& change) {
        if (change.Event == TDataEvent::Opened && reopened++ == 0) {
            query.Close();
            query.SQL.Clear();
            query.SQL.Add("SELECT * FROM Cart WHERE USER_CART_SEQ > 1");
            query.Open();
        }
    });
    TDataSource second;
    second.SetDataSet(&query);
    query.Open();
    EXPECT_EQ(reopened, 2);
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_THAT(taken(), ElementsAre("opened", "closed", "opened"));
}

TEST_F(NotificationTest, APeekReadsAnotherRowWithoutMovingOrTelling)
{
    query.Open();
    taken();
    {
        TADOQuery::TRowPeek peek(query, 2);
        EXPECT_EQ(query.FieldByName("USER_CART_SEQ").AsInteger(), 3);
    }
    EXPECT_EQ(query.FieldByName("USER_CART_SEQ").AsInteger(), 1);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_TRUE(taken().empty());
}

TEST_F(NotificationTest, QueriesAndDataSourcesMayGoInAnyOrder)
{
    auto other = std::make_unique<TADOQuery>();
    other->SetConnection(&connection);
    other->SQL.Add("SELECT 1");
    other->Open();
    TDataSource source;
    source.SetDataSet(other.get());
    other.reset();
    EXPECT_EQ(source.DataSet(), nullptr);

    auto lateSource = std::make_unique<TDataSource>();
    lateSource->SetDataSet(&query);
    lateSource.reset();
    query.Open();
    EXPECT_THAT(taken(), ElementsAre("opened"));
}
