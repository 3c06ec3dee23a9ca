#pragma once

namespace ordalo::db {

// Sets the engine's process-wide options once, before the program's first
// connection: it keeps no count of its memory use, which nothing here reads
// and which costs a lock on every allocation (a tenth of a large import).
// The engine takes such options only before its first use in the process;
// later they are left as they are, which changes nothing but speed.
void ConfigureSqliteEngine();

} // namespace ordalo::db
