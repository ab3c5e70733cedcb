/*
 * Keeps error reports in one SQLite table that the constructor creates when it is absent. Both
 * add() and all() hold the database mutex for their whole work, since the connection is shared;
 * add() also wraps its insert and trimming in one transaction, so they take effect together or not
 * at all.
 */
#include "tools/server/ReportStore.h"

#include "tools/server/SqliteDb.h"

namespace lt::server {

ReportStore::ReportStore(SqliteDb& db) : db_(db) {
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at INTEGER NOT NULL,
    api_version TEXT NOT NULL,
    phone TEXT NOT NULL,
    scene_name TEXT NOT NULL,
    message TEXT NOT NULL,
    stack_trace TEXT NOT NULL,
    version_os TEXT NOT NULL
);
)sql");
}

std::int64_t ReportStore::add(const ErrorReport& r, std::int64_t keep, std::int64_t& dropped) {
    std::lock_guard lock(db_.mutex());
    dropped = 0;
    // IMMEDIATE takes the write lock at the start rather than at the first write.
    db_.exec("BEGIN IMMEDIATE");
    try {
        db_.prepare("INSERT INTO reports (received_at, api_version, phone, scene_name, message, stack_trace, "
                "version_os) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(1, r.receivedAt)
        .bind(2, r.apiVersion)
        .bind(3, r.phone)
        .bind(4, r.sceneName)
        .bind(5, r.message)
        .bind(6, r.stackTrace)
        .bind(7, r.versionOs)
        .run();
        const std::int64_t id = db_.lastInsertId();
        // With keep = 3 and a new id of 10, rows up to 7 go and 8, 9 and 10 stay. A `keep` of 0 or
        // less deletes nothing.
        if (keep > 0) {
            // Ids grow by one per report and only the oldest are ever deleted, so the newest `keep`
            // are exactly those above id - keep.
            db_.prepare("DELETE FROM reports WHERE id <= ?").bind(1, id - keep).run();
            dropped = db_.changes();
        }
        db_.exec("COMMIT");
        return id;
    } catch (...) {
        db_.exec("ROLLBACK");
        throw;
    }
}

std::vector<ErrorReport> ReportStore::all() {
    std::lock_guard lock(db_.mutex());
    std::vector<ErrorReport> out;
    // The column order must match both the indexes read below and the field order of ErrorReport,
    // which is filled by position.
    auto s = db_.prepare(
        "SELECT id, received_at, api_version, phone, scene_name, message, stack_trace, version_os "
        "FROM reports ORDER BY id");
    while (s.step()) {
        out.push_back(
            {s.integer(0), s.integer(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7)});
    }
    return out;
}

} // namespace lt::server
