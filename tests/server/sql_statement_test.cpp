// Kept statements: a reused one starts afresh (no rows or bindings left from
// its last use), the same text in use twice at once gives two working
// statements, and once cleared the database closes.
#include "lib/sql_statement.h"

#include <gtest/gtest.h>

namespace arx::server::testing {
namespace {

class StatementCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t (k INTEGER, v TEXT);"
                           "INSERT INTO t VALUES (1, 'a'), (1, 'b'), (2, 'c');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    cache.Use(db);
  }
  void TearDown() override {
    cache.Use(nullptr);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left unfinalized";
  }

  static constexpr const char* BY_KEY = "SELECT v FROM t WHERE k = ?1 ORDER BY v";
  sqlite3* db = nullptr;
  StatementCache cache;
};

TEST_F(StatementCacheTest, AReusedStatementStartsAfresh) {
  {
    Statement s(cache, BY_KEY);
    s.Bind(1, 1);
    ASSERT_EQ(s.Step(), SQLITE_ROW);
    EXPECT_EQ(s.Text(0), "a");  // left with a row unread
  }
  {
    Statement s(cache, BY_KEY);
    s.Bind(1, 2);
    ASSERT_EQ(s.Step(), SQLITE_ROW);
    EXPECT_EQ(s.Text(0), "c");
    EXPECT_EQ(s.Step(), SQLITE_DONE);
  }
  {
    // Nothing bound: the last use's key is not kept either.
    Statement s(cache, BY_KEY);
    EXPECT_EQ(s.Step(), SQLITE_DONE);
  }
}

TEST_F(StatementCacheTest, TheSameTextInUseTwiceGivesTwoStatements) {
  Statement outer(cache, BY_KEY);
  outer.Bind(1, 1);
  ASSERT_EQ(outer.Step(), SQLITE_ROW);
  {
    Statement inner(cache, BY_KEY);
    ASSERT_NE(inner.get(), outer.get());
    inner.Bind(1, 2);
    ASSERT_EQ(inner.Step(), SQLITE_ROW);
    EXPECT_EQ(inner.Text(0), "c");
  }
  ASSERT_EQ(outer.Step(), SQLITE_ROW);
  EXPECT_EQ(outer.Text(0), "b");
}

TEST_F(StatementCacheTest, TextThatDoesNotPrepareIsAnError) {
  Statement s(cache, "SELECT nothing FROM nowhere");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.Step(), SQLITE_ERROR);
}

}  // namespace
}  // namespace arx::server::testing
