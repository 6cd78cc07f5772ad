/*
 * Exercises balances kept over a PreferencesStore in a temporary folder. A balance is first read
 * from the store, each change is written back at once, and an observer collects name, new balance
 * and signed step for comparison. Other cases cover steps of zero, a store emptied underneath the
 * balances, and sums that do not fit an int.
 */
#include "TempFolder.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace talon {
namespace {

class CurrencyStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // The folder must exist before the store opens its file, and currency is built from *prefs, so
    // the order of these members matters.
    std::filesystem::path file = folder.path() / "prefs.db";
    std::unique_ptr<PreferencesStore> prefs = PreferencesStore::open(file);
    CurrencyStore currency{*prefs};
    std::vector<std::tuple<std::string, int, int>> changes;

    void SetUp() override {
        currency.setObserver([this](const std::string& name, int balance, int change) { changes.emplace_back(name, balance, change); });
    }
};

TEST_F(CurrencyStoreTest, BalanceStartsFromTheStoreAndWritesThroughOnEveryChange) {
    prefs->setInt("currency.coins", 500);
    EXPECT_EQ(currency.getFunds("coins"), 500);
    EXPECT_EQ(currency.getFunds("gems"), 0);

    currency.increaseFunds("coins", 50);
    // 500 + 50 = 550, then 550 - 120 = 430; the observer is given the signed step, -120.
    currency.increaseFunds("coins", -120);
    currency.setFunds("gems", 7);
    EXPECT_EQ(currency.getFunds("coins"), 430);
    EXPECT_EQ(prefs->getInt(CurrencyStore::keyOf("coins")), 430);
    EXPECT_EQ(prefs->getInt("currency.gems"), 7);

    using C = std::tuple<std::string, int, int>;
    EXPECT_THAT(changes, ::testing::ElementsAre(C{"coins", 550, 50}, C{"coins", 430, -120}, C{"gems", 7, 7}));
}

TEST_F(CurrencyStoreTest, NoChangeIsNotReported) {
    currency.setFunds("coins", 10);
    changes.clear();
    currency.increaseFunds("coins", 0);
    currency.setFunds("coins", 10);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CurrencyStoreTest, BalanceOutlivesDeleteAllAndIsWrittenBackAtItsNextChange) {
    currency.setFunds("coins", 300);
    // The balance is already in memory, so 300 stays readable; the next change writes the full
    // 301, not the step of 1.
    prefs->deleteAll();
    EXPECT_FALSE(prefs->hasKey("currency.coins"));
    EXPECT_EQ(currency.getFunds("coins"), 300);

    currency.increaseFunds("coins", 1);
    prefs->commit();
    EXPECT_EQ(PreferencesStore::open(file)->getInt("currency.coins"), 301);
}

TEST_F(CurrencyStoreTest, OverflowIsRefusedAndTheBalanceKept) {
    currency.setFunds("coins", std::numeric_limits<int>::max() - 1);
    // One past the int range. The throw has to come before anything is stored, as both copies are
    // read again below.
    EXPECT_THROW(currency.increaseFunds("coins", 2), StorageError);
    currency.setFunds("debt", std::numeric_limits<int>::min() + 1);
    EXPECT_THROW(currency.increaseFunds("debt", -2), StorageError);
    EXPECT_EQ(currency.getFunds("coins"), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(prefs->getInt("currency.coins"), std::numeric_limits<int>::max() - 1);
}

}  // namespace
}  // namespace talon
