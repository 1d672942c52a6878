#include "exchange/sqlite_row_table.h"

#include <cstdint>

namespace quorrel {
namespace {

// What the module of one table is given: its columns and where its rows are.
struct Binding {
  std::string columns;
  SqliteRowSource* source;
};

struct Table : sqlite3_vtab {
  Binding* binding = nullptr;
};

struct Cursor : sqlite3_vtab_cursor {
  SqliteRowSource* source = nullptr;
  sqlite3_int64 row = 0;
  bool end = true;
};

int Connect(sqlite3* db, void* client, int, const char* const*, sqlite3_vtab** table, char**) {
  auto* binding = static_cast<Binding*>(client);
  const std::string declaration = "CREATE TABLE x(" + binding->columns + ")";
  if (const int result = sqlite3_declare_vtab(db, declaration.c_str()); result != SQLITE_OK)
    return result;
  auto* made = new (std::nothrow) Table;
  if (made == nullptr) return SQLITE_NOMEM;
  made->binding = binding;
  *table = made;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
  delete static_cast<Table*>(table);
  return SQLITE_OK;
}

// The rows are read in their order, all of them: no constraint is used.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  info->estimatedCost = 1e6;
  return SQLITE_OK;
}

int Open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor) {
  auto* made = new (std::nothrow) Cursor;
  if (made == nullptr) return SQLITE_NOMEM;
  made->source = static_cast<Table*>(table)->binding->source;
  *cursor = made;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  delete static_cast<Cursor*>(cursor);
  return SQLITE_OK;
}

// No exception crosses SQLite's frames: a failure ends the statement with an error.
template <typename Work>
int Guarded(Work work) {
  try {
    work();
    return SQLITE_OK;
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  } catch (...) {
    return SQLITE_ERROR;
  }
}

int Filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
  auto* c = static_cast<Cursor*>(cursor);
  c->row = 0;
  return Guarded([c] { c->end = !c->source->Start(); });
}

int Next(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<Cursor*>(cursor);
  ++c->row;
  return Guarded([c] { c->end = !c->source->Next(); });
}

int End(sqlite3_vtab_cursor* cursor) { return static_cast<Cursor*>(cursor)->end ? 1 : 0; }

int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column) {
  const int result =
      Guarded([&] { static_cast<Cursor*>(cursor)->source->Column(context, column); });
  if (result == SQLITE_NOMEM) sqlite3_result_error_nomem(context);
  if (result == SQLITE_ERROR) sqlite3_result_error(context, "a row could not be read", -1);
  return result;
}

int RowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* row) {
  *row = static_cast<Cursor*>(cursor)->row;
  return SQLITE_OK;
}

// Without xCreate the table is eponymous: it is read by its module's name
// and never written into the database's schema.
sqlite3_module MakeModule() {
  sqlite3_module module{};
  module.xConnect = Connect;
  module.xBestIndex = BestIndex;
  module.xDisconnect = Disconnect;
  module.xDestroy = Disconnect;
  module.xOpen = Open;
  module.xClose = Close;
  module.xFilter = Filter;
  module.xNext = Next;
  module.xEof = End;
  module.xColumn = Column;
  module.xRowid = RowId;
  return module;
}

const sqlite3_module kModule = MakeModule();

void DeleteBinding(void* binding) { delete static_cast<Binding*>(binding); }

}  // namespace

SqliteRowTable::SqliteRowTable(SqliteConnection& db, const std::string& name,
                               const std::string& columns, SqliteRowSource& source)
    : db_(db), name_(name) {
  // SQLite takes the binding, and deletes it when the module goes, also on failure.
  if (sqlite3_create_module_v2(db.Handle(), name.c_str(), &kModule, new Binding{columns, &source},
                               DeleteBinding) != SQLITE_OK)
    db.Fail();
}

SqliteRowTable::~SqliteRowTable() {
  sqlite3_create_module(db_.Handle(), name_.c_str(), nullptr, nullptr);
}

}  // namespace quorrel
