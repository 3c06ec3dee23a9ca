#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class TADOConnection;

namespace ordalo {

// The figures that the catalogue lists without a price kind or a supplier
// read (ListFiguresSql), as one connection keeps them: the moment they hold
// for, and when they must be computed again. A list that needs them computes
// them when none hold; they serve another moment while no sale period starts
// or ends in between; a change of the data they come from outdates them: the
// import and pruning (Forget) and another program's change to the file,
// whereas a goods-info reply brings its own masters' figures up to date in
// place (RefreshGoods). Used on the connection's own thread.
class ListFigures {
public:
    // Where the figures' statements run: the connection whose table holds
    // them, and the data module's ways of running a statement on it.
    struct Database {
        TADOConnection& connection;
        // Runs a statement that changes rows; true when it ran.
        std::function<bool(const std::string& sql)> exec;
        // Opens a statement whose first column of its first row is a whole
        // number, and gives it; nothing when it did not open or had no row.
        std::function<std::optional<std::int64_t>(const std::string& sql)> number;
    };

    // Makes the figures hold for the moment `at` (a "YYYYMMDDHHMMSS" stamp):
    // those of another moment serve while no sale period started or ended in
    // between, unless another program wrote the file since they were
    // computed; otherwise, or when there are none, they are computed, in one
    // transaction. Figures that already held get their index by category
    // group (ListFiguresGroupIndexSql) if they have none yet. True when they
    // hold.
    bool Prepare(const Database& db, const std::string& at);

    // The data they come from has changed wholesale (the start-up's import
    // and pruning, the debug button's import), or a list could not read them
    // (they go with a connection opened anew): the next Prepare computes
    // them. A change that no list follows costs nothing.
    void Forget();

    // After a goods-info reply's statements changed the offers `goodsCodes`,
    // inside the reply's transaction: the figures of their product masters,
    // and of no other, become those their offers give now, at the moment the
    // figures hold for; a master whose figures did not change is not
    // written. Nothing when no figures hold; they are forgotten when this
    // fails.
    void RefreshGoods(const Database& db, std::span<const std::string> goodsCodes);

    // The moment the figures hold for; none before they are computed and
    // once they are forgotten.
    const std::optional<std::string>& At() const { return m_at; }

private:
    bool Compute(const Database& db, const std::string& at);

    std::optional<std::string> m_at;
    // The file's version (FileVersionSql) that the figures were computed from.
    std::optional<std::int64_t> m_fileVersion;
    // Whether the figures have their index by category group.
    bool m_groupIndexed = false;
};

} // namespace ordalo
