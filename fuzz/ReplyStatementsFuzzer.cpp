// The statements built from the mall's replies, run on a real database made
// from the delivered schema: each is one statement, touches only its own
// table, runs, and stores its numbers as the numbers they are (whole numbers
// in range, nothing rounded to infinity). Every input's changes are rolled
// back, so each starts from the same few offers.

#include "fuzz/FuzzInput.h"
#include "mall/MallReply.h"
#include "ordering/CartStatements.h"
#include "ordering/MallReplyStatements.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

using ordalo::fuzz::Require;

// What the statement being prepared reaches: the tables it reads or writes,
// and whether it does anything other than read, insert or update.
struct Reach {
    std::set<std::string> tables;
    bool other = false;
};

int recordReach(void* data, int action, const char* table, const char*, const char*, const char*)
{
    auto* reach = static_cast<Reach*>(data);
    if (action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE) {
        std::string name = table ? table : "";
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        reach->tables.insert(name);
    } else if (action != SQLITE_SELECT) {
        reach->other = true;
    }
    return SQLITE_OK;
}

sqlite3* database()
{
    static sqlite3* db = [] {
        const std::filesystem::path file = ordalo::fuzz::ScratchFolder() / "Ordalo.mdb";
        std::filesystem::copy_file(std::filesystem::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb", file,
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* opened = nullptr;
        Require(sqlite3_open(file.c_str(), &opened) == SQLITE_OK, "the database does not open");
        Require(sqlite3_exec(opened,
                             "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, "
                             "Goods_Cnt) VALUES (1000000001, 501, 71, 1500, '00', 100), (0, 502, 72, 1300, '00', 40);"
                             "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) "
                             "VALUES (1000000001, '1', 1200), (0, '1', 900);",
                             nullptr, nullptr, nullptr)
                    == SQLITE_OK,
                "the offers cannot be stored");
        return opened;
    }();
    return db;
}

// Runs one statement that may reach only `table` (lower case).
void run(sqlite3* db, const std::optional<std::string>& sql, const std::string& table)
{
    if (!sql)
        return;
    Reach reach;
    sqlite3_set_authorizer(db, recordReach, &reach);
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql->c_str(), static_cast<int>(sql->size()), &statement, &tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    Require(prepared == SQLITE_OK, "a statement from a reply does not prepare");
    Require(std::string_view(tail).find_first_not_of(" \t\r\n") == std::string_view::npos,
            "a statement from a reply is followed by another");
    Require(!reach.other && reach.tables == std::set<std::string>{table}, "a statement reaches beyond its own table");
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    Require(stepped == SQLITE_DONE, "a statement from a reply fails");
}

// The number of rows that `where` finds in `table`.
int count(sqlite3* db, const std::string& table, const std::string& where)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT count(*) FROM " + table + " WHERE " + where;
    Require(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, "a check does not prepare");
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return rows;
}

// A column of 32-bit whole numbers, of whole numbers in 64 bits, of codes a
// double holds exactly, of finite doubles.
std::string notLong(const std::string& c)
{
    return "(" + c + " IS NOT NULL AND (typeof(" + c + ") <> 'integer' OR " + c + " NOT BETWEEN -2147483648 AND "
        + "2147483647))";
}
std::string notWhole(const std::string& c)
{
    return "(" + c + " IS NOT NULL AND typeof(" + c + ") <> 'integer')";
}
std::string notCode(const std::string& c)
{
    return "(" + notWhole(c) + " OR abs(" + c + ") > 9007199254740992)";
}
std::string notFinite(const std::string& c)
{
    return "(" + c + " IS NOT NULL AND abs(" + c + ") > 1.7976931348623157e308)";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply = ordalo::fuzz::InputText(data, size);
    sqlite3* db = database();
    Require(sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr) == SQLITE_OK, "no savepoint");

    for (const std::string& code : ordalo::ReadLoginReply(reply).hubGoodsCodes)
        run(db, ordalo::MonoCaseSql(code), "goods_info");

    ordalo::CartListReply lines(reply);
    while (const auto line = lines.next())
        run(db, ordalo::CartListLineSql(*line), "cart");

    ordalo::GoodsInfoReply items(reply);
    while (const auto item = items.next())
        run(db, ordalo::GoodsInfoSql(*item), item->Goods_Sales_Type == "1" ? "spc_goods_info" : "goods_info");

    // A line the mall accepted: its number from the reply, its names as outside text.
    const ordalo::CartResultReply cart = ordalo::ReadCartResult(reply);
    run(db,
        ordalo::AddedCartLineSql({cart.result.User_Cart_Seq, "1000000001", "71", cart.result.Result_Msg,
                                  cart.result.Result_Code, cart.result.Result_Msg, cart.result.User_Cart_Seq, 1500, 2}),
        "cart");

    Require(count(db, "Cart",
                  notLong("USER_CART_SEQ") + " OR " + notLong("GOODS_CD") + " OR " + notLong("LAST_PRICE") + " OR "
                      + notLong("ORDER_QTY") + " OR " + notWhole("BUY_PRICE") + " OR " + notWhole("SELLER_TOTAL")
                      + " OR " + notCode("SELLER_CD"))
                == 0,
            "a cart line holds a number its column cannot");
    Require(count(db, "Goods_Info", notLong("Last_Price") + " OR " + notFinite("Goods_Cnt")) == 0,
            "an offer holds a number its column cannot");
    Require(count(db, "Spc_Goods_Info", notLong("SPC_Last_Price")) == 0, "a special price is not a 32-bit number");
    Require(count(db, "Goods_Info", "1 = 1") == 2 && count(db, "Spc_Goods_Info", "1 = 1") == 2,
            "a reply added or removed offers");

    Require(sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr) == SQLITE_OK, "no rollback");
    return 0;
}
