// The mall's replies, ordinary and hostile, of growing size.
//
//   bench_mall_reply
//
// Each reply is read by its reader and its statements run through the data
// module on a fresh copy of the delivered database, in one transaction, as
// the main window applies a reply. One line per reply: its kind and size,
// the groups read, the statements run, the time to read and to store it (the
// best of several runs), the most memory the reading held at once beyond
// what was held before it, and the database file's size afterwards. A last
// pair of lines stores a cart of 10 000 lines in one transaction and tells
// how long it takes with a commit per line.
// Every time should grow with the reply's size alone: a hostile reply of a
// megabyte is read in about the time an ordinary one of that size takes, and
// in a few times its size of memory.
#include "bench/mall/HeapUse.h"
#include "bench/support/Workspace.h"
#include "foundation/DM_CommDB.h"
#include "mall/MallReply.h"
#include "ordering/MallReplyStatements.h"
#include "platform/db/ScopedTransaction.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
// A reply this large is read once: reading it may take long.
constexpr std::size_t kReadOnceFrom = std::size_t(4) << 20;

// `piece` repeated until the text reaches `size` bytes, then `tail`.
std::string filled(const std::string& piece, std::size_t size, const std::string& tail = {})
{
    std::string out;
    out.reserve(size + piece.size() + tail.size());
    while (out.size() < size)
        out += piece;
    return out + tail;
}

std::string cartLine(int seq)
{
    return "<CART_GOODS><USER_CART_SEQ>" + std::to_string(seq) + "</USER_CART_SEQ><USE_YN>Y</USE_YN><GOODS_CD>"
        + std::to_string(1000000000 + seq)
        + "</GOODS_CD><ORDER_QTY>2</ORDER_QTY><GOODS_NM>\xC5\xB8\xC0\xCC\xB7\xB9\xB3\xEB\xC1\xA4 500mg</GOODS_NM>"
          "<GOODS_STND>10T</GOODS_STND><GOODS_UNIT>\xC5\xEB</GOODS_UNIT><MAFC_NM>maker</MAFC_NM>"
          "<LAST_PRICE>1500</LAST_PRICE><SELLER_CD>71</SELLER_CD><SELLER_NM>seller</SELLER_NM>"
          "<BUY_PRICE>3000</BUY_PRICE><SELLER_TOTAL>45000</SELLER_TOTAL></CART_GOODS>\r\n";
}

std::string cartList(std::size_t size)
{
    std::string out;
    for (int seq = 1; out.size() < size; ++seq)
        out += cartLine(seq);
    return out;
}

std::string goodsInfo(std::size_t size)
{
    std::string out;
    for (int n = 1; out.size() < size; ++n)
        out += "<GOODS_INFO><GOODS_CD>" + std::to_string(1000000000 + n)
            + "</GOODS_CD><GOODS_CNT>7</GOODS_CNT><GOODS_SALES_TYPE>0</GOODS_SALES_TYPE><LAST_PRICE>1200</LAST_PRICE>"
              "<GOODS_STATUS>00</GOODS_STATUS></GOODS_INFO>\r\n";
    return out;
}

// The twenty values of an accepted login reply.
const char* const kLoginTags[] = {
    "USER_KEY",         "USER_ID",       "USER_NM",    "USER_GROUP_CD", "PAY_FORM", "SSO_SITE",  "GOODS_LIST_VIEW_TYPE",
    "OBJECT_DETAIL_CD", "PHARMACY_NAME", "EMAIL",      "NOTICE1",       "NOTICE2",  "NOTICE3",   "NOTICE1_URL",
    "NOTICE2_URL",      "NOTICE3_URL",   "RESULT_MSG", "GOODS_CD",      "IMG_PATH", "BANNER_URL"};

// A login reply whose twenty values have their closing tags at its end and
// no opening tag: by the mall's rule each value runs from near the start of
// the reply to the end. The filler is Hangul, which grows by half in UTF-8.
std::string loginWithoutOpeningTags(std::size_t size)
{
    std::string tail;
    for (const char* tag : kLoginTags)
        tail += std::string("</") + tag + ">";
    return filled("\xC7\xD1", size, tail).insert(0, "<BODY>0000</RESULT_CODE>");
}

// An accepted login reply with a long list of hub goods.
std::string loginWithHubGoods(std::size_t size)
{
    std::string out = "<HTML><BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><USER_ID>pharm01</USER_ID>"
                      "<NOTICE1>\xB0\xF8\xC1\xF6</NOTICE1><HUB_GOODS>";
    for (int n = 1; out.size() < size; ++n)
        out += "<GOODS_CD>" + std::to_string(1000000000 + n) + "</GOODS_CD>\r\n";
    return out + "</HUB_GOODS><IMG_PATH>/img/banner.gif</IMG_PATH></BODY></HTML>";
}

enum class Kind { CartList, GoodsInfo, Login };

struct Reply {
    std::string name;
    Kind kind;
    std::string bytes;
};

// The statements of a reply, as the main window builds them.
std::vector<std::string> statements(const Reply& reply, std::size_t& groups)
{
    std::vector<std::string> out;
    groups = 0;
    const auto keep = [&](const std::optional<std::string>& sql) {
        ++groups;
        if (sql)
            out.push_back(*sql);
    };
    if (reply.kind == Kind::Login) {
        const ordalo::LoginReply login = ordalo::ReadLoginReply(reply.bytes);
        for (const std::string& goodsCd : login.hubGoodsCodes)
            keep(ordalo::MonoCaseSql(goodsCd));
    } else if (reply.kind == Kind::CartList) {
        ordalo::CartListReply lines(reply.bytes);
        while (const auto line = lines.next())
            keep(ordalo::CartListLineSql(*line));
    } else {
        ordalo::GoodsInfoReply items(reply.bytes);
        while (const auto item = items.next())
            keep(ordalo::GoodsInfoSql(*item));
    }
    return out;
}

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A fresh copy of the delivered database in `folder`, with the data module
// connected to it.
struct Database {
    explicit Database(const fs::path& folder)
        : file(folder / "Ordalo.mdb")
    {
        fs::create_directories(folder);
        fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb", file, fs::copy_options::overwrite_existing);
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + file.string()
                                             + ";Persist Security Info=False");
        dm.conOrdaloData.Open();
        query.SetConnection(&dm.conOrdaloData);
    }
    void run(const std::vector<std::string>& sqls, bool inOneTransaction)
    {
        std::optional<ordalo::ScopedTransaction> transaction;
        if (inOneTransaction)
            transaction.emplace(dm.conOrdaloData);
        for (const std::string& sql : sqls)
            dm.ExecQuery(query, sql);
        if (transaction)
            transaction->commit();
    }
    fs::path file;
    TdmOrdalo dm;
    TADOQuery query;
};

} // namespace

int main()
{
    const ordalo::bench::Workspace workspace;
    std::vector<Reply> replies;
    for (const std::size_t size : {std::size_t(64) << 10, std::size_t(256) << 10, std::size_t(1) << 20}) {
        const std::string kb = std::to_string(size >> 10) + " KB";
        replies.push_back({"cart list, ordinary, " + kb, Kind::CartList, cartList(size)});
        replies.push_back({"cart list, line ends and a far closing tag, " + kb, Kind::CartList,
                           filled("</CART_GOODS>", size, "</GOODS_NM>")});
        replies.push_back({"cart list, names closed far away, " + kb, Kind::CartList,
                           filled("<GOODS_NM>x</CART_GOODS>", size, "</GOODS_NM></CART_GOODS>")});
        replies.push_back({"cart list, line ends before a whole line, " + kb, Kind::CartList,
                           filled("</CART_GOODS>", size, cartLine(1))});
        replies.push_back({"cart list, one line of '<', " + kb, Kind::CartList, filled("<", size, "</CART_GOODS>")});
        replies.push_back({"cart list, one line of cut tags, " + kb, Kind::CartList,
                           filled("<SELLER_TOTA</SELLER_TOTA", size, "</CART_GOODS>")});
        replies.push_back({"goods info, ordinary, " + kb, Kind::GoodsInfo, goodsInfo(size)});
        replies.push_back({"goods info, item ends and far closing tags, " + kb, Kind::GoodsInfo,
                           filled("</GOODS_INFO>", size, "</GOODS_CD></LAST_PRICE>")});
        replies.push_back({"goods info, one item of '<', " + kb, Kind::GoodsInfo, filled("<", size, "</GOODS_INFO>")});
    }
    for (const std::size_t size : {std::size_t(1) << 20, std::size_t(16) << 20}) {
        const std::string mb = std::to_string(size >> 20) + " MB";
        replies.push_back({"login, hub goods, " + mb, Kind::Login, loginWithHubGoods(size)});
        replies.push_back({"login, no opening tags, " + mb, Kind::Login, loginWithoutOpeningTags(size)});
    }

    std::printf("%-52s %8s %8s %10s %10s %10s %10s\n", "reply", "groups", "stmts", "read ms", "read MB", "store ms",
                "db KB");
    int folder = 0;
    for (const Reply& reply : replies) {
        double read = 1e300;
        double store = 1e300;
        std::size_t groups = 0;
        std::vector<std::string> sqls;
        std::uintmax_t databaseSize = 0;
        std::size_t held = 0;
        for (int run = 0; run < (reply.bytes.size() >= kReadOnceFrom ? 1 : kRuns); ++run) {
            sqls.clear();
            sqls.shrink_to_fit();
            const std::size_t before = ordalo::bench::HeapInUse();
            ordalo::bench::ResetHeapPeak();
            read = std::min(read, millisecondsOf([&] { sqls = statements(reply, groups); }));
            held = ordalo::bench::HeapPeak() - before;
            Database db(workspace.root() / std::to_string(++folder));
            store = std::min(store, millisecondsOf([&] { db.run(sqls, true); }));
            databaseSize = fs::file_size(db.file);
        }
        std::printf("%-52s %8zu %8zu %10.1f %10.1f %10.1f %10ju\n", reply.name.c_str(), groups, sqls.size(), read,
                    held / 1048576.0, store, databaseSize >> 10);
    }

    Reply cart{"", Kind::CartList, {}};
    for (int seq = 1; seq <= 10000; ++seq)
        cart.bytes += cartLine(seq);
    std::size_t groups = 0;
    const std::vector<std::string> sqls = statements(cart, groups);
    {
        Database db(workspace.root() / std::to_string(++folder));
        const double took = millisecondsOf([&] { db.run(sqls, true); });
        std::printf("10 000 cart lines stored in one transaction: %10.1f ms\n", took);
    }
    {
        // A commit per line waits for the disk each time: a thousand of them
        // tell the rate.
        Database db(workspace.root() / std::to_string(++folder));
        const std::vector<std::string> first(sqls.begin(), sqls.begin() + 1000);
        const double took = millisecondsOf([&] { db.run(first, false); });
        std::printf("10 000 cart lines stored with a commit each:  %10.1f ms (from 1 000 lines)\n", took * 10);
    }
    return 0;
}
