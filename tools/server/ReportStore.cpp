/*
 * Keeps error reports in one SQLite table, which the constructor creates when absent. Writing and
 * reading both hold the database mutex from the first statement to the last result, since the
 * connection is shared.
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

std::int64_t ReportStore::add(const ErrorReport& r) {
    // The lock must span the insert and the id lookup: lastInsertId() reports the connection's
    // latest insert, which another thread could otherwise replace.
    std::lock_guard lock(db_.mutex());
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
    return db_.lastInsertId();
}

std::vector<ErrorReport> ReportStore::all() {
    std::lock_guard lock(db_.mutex());
    std::vector<ErrorReport> out;
    auto s = db_.prepare(
        "SELECT id, received_at, api_version, phone, scene_name, message, stack_trace, version_os "
        "FROM reports ORDER BY id");
    while (s.step()) {
        // Aggregate initialisation relies on the SELECT list having the same order as the members
        // of ErrorReport.
        out.push_back(
            {s.integer(0), s.integer(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7)});
    }
    return out;
}

} // namespace lt::server
