// The purchase path over the scripted store and its file: each outcome of an
// ask, pending purchases that finish after their panel has gone or at the
// next start, the start-up queue, and the catalogue lookups.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "engine/Prefs.h"
#include "services/APIController.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"
#include "platform/Store.h"
#include "data/PlayerClassifyController.h"
#include "shop/IAPSilentProcesser.h"
#include "shop/Packs.h"
#include "shop/PurchaseController.h"
#include "shop/ShopRows.h"

namespace {

// This id stands twice in the catalogue below, so each ruby price or amount checked here also
// shows which of the two entries was read.
const std::string kRuby = "com.quil.game.voza.derodir.tolvenari.ruby330";
// The two entries of one id differ in price, lifetime and rubies, so reading the second would show
// as 9.99, 5 and 1 instead of 4.99, 0 and 330. The item pack names two items but one amount, which
// leaves 110000 without a partner.
const char* kCatalogue = R"({"packs":[
  {"id":"com.quil.game.voza.derodir.tolvenari.ruby330","price":4.99,"lifeTime":0,"rubyAmount":330},
  {"id":"com.quil.game.voza.derodir.tolvenari.ruby330","price":9.99,"lifeTime":5,"rubyAmount":1},
  {"id":"pack.items","price":1.5,"lifeTime":60,"rubyAmount":0,"unlimitedEnergyTime":0,
   "itemIds":[100000,110000],"itemAmounts":[2]}]})";

// One simulated device whose data folder outlives a run. The store's transactions and the player's
// record are files there, so a test can end a run, rewrite either file and start the next run over
// what is left.
class PurchaseTest : public ::testing::Test {
 public:
  // The catalogue has to be an asset before the first run starts, since the purchase path looks
  // packs up in it.
  PurchaseTest() {
    world.WriteAsset("iap_packs", kCatalogue);
    StartRun();
  }
  // The services are global and hold shared pointers to this test's store and analytics, so they
  // are dropped before the next test installs its own.
  ~PurchaseTest() override { platform::Services::Reset(); }

  // A run: the store over the data folder's file, the purchase path and,
  // while the game starts, the queue; the record is then made ready.
  void StartRun(bool withQueue = false) {
    // A new store object over the same file: transactions left open by the last run come back
    // through it, while the counters and the finished list begin again.
    store = std::make_shared<platform::ScriptedStore>(world.h().dataDir() / "store.json");
    store->pendingSeconds = 2;
    platform::Services::SetStore(store);
    platform::Services::SetAnalytics(analytics);
    engine::Object* services = engine::Object::Create("Purchases");
    services->AddComponent<APIController>();
    services->AddComponent<PurchaseController>();
    // The queue removes its own object once it has granted.
    if (withQueue) engine::Object::Create("Queue")->AddComponent<IAPSilentProcesser>();
    // The record is loaded after the components exist and before the first frame, so that frame
    // already runs on loaded data.
    world.hub().LoadLocalData();
    world.hub().PrepareRun();
    world.h().Step();
  }
  // Unlike StartRun, this brings the queue along by default, because what a restart is mostly used
  // to show is the grant of transactions left open.
  void Restart(bool withQueue = true) {
    world.Restart();
    StartRun(withQueue);
  }
  // Frames of real time with the store's answers.
  void Run(double seconds) {
    // The store moves before the frame, so an answer given in this pass is already there when the
    // engine steps. Run(0.5) is about 30 such passes.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      store->Update(1.0 / 60);
      world.h().StepDelta(1.0 / 60);
    }
  }
  // Makes a new row at each call, so asks made in a loop do not share a row's state.
  ShopRubyBtnController* Row() {
    auto* row = engine::Object::Create("Row")->AddComponent<ShopRubyBtnController>();
    row->productId = kRuby;
    row->rubyAmount = 330;
    return row;
  }
  int Ruby() { return world.hub().Ruby(); }
  // The temporary stream closes at the end of the statement, so the text is on disk at once. A
  // store reads it when StartRun creates one, so call this before StartRun.
  void WriteStoreFile(const std::string& text) { std::ofstream(world.h().dataDir() / "store.json") << text; }
  int Events(const std::string& name) const {
    int n = 0;
    for (const platform::RecordedEvent& e : analytics->events()) n += e.name == name;
    return n;
  }

  // Declared first and so destroyed last: the store works on a file in this world's data folder.
  datatest::DataWorld world;
  std::shared_ptr<platform::ScriptedStore> store;
  // One recorder serves all runs of a test, so event counts add up across restarts.
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
};

// The outcomes run one after another in a single run, so a purchase that failed to close would
// also disturb the case after it.
TEST_F(PurchaseTest, EachOutcomeGrantsOnlyAPaidTransactionOnceAndClosesItAfterTheSave) {
  struct Case {
    platform::StoreOutcome outcome;
    int rubies;
    float spend;
    // Transactions closed during the case. A restored one is closed although it grants nothing; a
    // failed or cancelled one leaves nothing to close.
    size_t finished;
  };
  const Case cases[] = {
      {platform::StoreOutcome::Complete, 330, 4.99f, 1}, {platform::StoreOutcome::Fail, 0, 0, 0},
      {platform::StoreOutcome::Cancel, 0, 0, 0},         {platform::StoreOutcome::Restored, 0, 0, 1},
      {platform::StoreOutcome::Pending, 330, 4.99f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToString(c.outcome));
    world.hub().SetRuby(0);
    world.hub().SetUserIapValue(0);
    // The finished list grows over the cases, so only its increase belongs to this one.
    const size_t before = store->finished().size();
    store->QueueOutcome(c.outcome);
    Row()->OnClickPurchase();
    // Three seconds outlast the two a pending purchase takes, with time left for the save and the
    // closing that follows it.
    Run(3);
    EXPECT_EQ(Ruby(), c.rubies);
    EXPECT_FLOAT_EQ(world.hub().UserIapValue(), c.spend);
    EXPECT_EQ(store->finished().size() - before, c.finished);
    EXPECT_TRUE(store->Open().empty());
    // A granted transaction stays noted in the record only until the store has closed it.
    EXPECT_TRUE(world.hub().GetGameData().grantedPurchases.empty());
  }
  // What was granted is in the save file, under the first of two entries of one id.
  EXPECT_NE(world.SavedText().find("\"ruby\":330"), std::string::npos);
}

TEST_F(PurchaseTest, ASecondAskBeforeTheAnswerIsRefused) {
  // Holds the answer back until Confirm, so the second ask surely falls between the first and its
  // answer.
  store->waitForConfirm = true;
  EXPECT_TRUE(PurchaseController::Buy(Row(), kRuby, {}, [] {}));
  EXPECT_FALSE(PurchaseController::Buy(Row(), kRuby, {}, [] {}));
  // The store does the counting, so the second ask did reach it and was turned down there.
  EXPECT_EQ(store->purchasesRefused(), 1);
  store->Confirm(true);
  // Once the answer has been delivered, the same product can be asked for again.
  Run(1);
  EXPECT_TRUE(PurchaseController::Buy(Row(), kRuby, {}, [] {}));
}

TEST_F(PurchaseTest, APendingPurchaseWhosePanelWentIsGrantedOnceFromWhatTheAskKept) {
  // These contents differ from the catalogue's 330 rubies on purpose: a result of 30 rubies and
  // 200 gold can come only from what was handed over with the ask.
  PackContents kept;
  kept.goldAmount = 200;
  kept.rubyAmount = 30;
  kept.boughtMark = "DailyOffer0";
  const int gold = world.hub().Gold();
  auto* panel = engine::Object::Create("Panel")->AddComponent<ShopRubyBtnController>();
  int grants = 0;
  store->QueueOutcome(platform::StoreOutcome::Pending);
  ASSERT_TRUE(PurchaseController::Buy(panel, kRuby, kept, [&grants] { ++grants; }));
  // Half a second is well short of the two the store takes, so the panel is destroyed while the
  // purchase is still pending.
  Run(0.5);
  engine::Object::Destroy(panel->gameObject());
  Run(3);
  // The callback belongs to the panel and is not run once that is gone; the kept contents are
  // granted in its place.
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(world.hub().Gold(), gold + 200);
  EXPECT_EQ(Ruby(), 30);
  EXPECT_EQ(engine::Prefs::GetInt("DailyOffer0"), 1);
  EXPECT_TRUE(store->Open().empty());
  // The next start, with its queue, finds nothing left to grant, so the gold stays as it was.
  Restart();
  Run(3);
  EXPECT_EQ(world.hub().Gold(), gold + 200);
}

TEST_F(PurchaseTest, APurchasePendingUntilTheNextStartIsGrantedThereOnce) {
  PackContents kept;
  kept.goldAmount = 200;
  kept.boughtMark = "DailyOffer1";
  store->QueueOutcome(platform::StoreOutcome::PendingUntilRestart);
  ASSERT_TRUE(PurchaseController::Buy(Row(), kRuby, kept, [] {}));
  // Longer than the usual two pending seconds, yet the transaction is still open: this outcome is
  // completed by a new run.
  Run(3);
  ASSERT_EQ(store->Open().size(), 1u);
  // Read before the restart, so the later checks also show that the record brought the old gold
  // back.
  const int gold = world.hub().Gold();
  Restart();
  Run(0.5);
  EXPECT_EQ(world.hub().Gold(), gold);  // the queue waits its second
  Run(2);
  EXPECT_EQ(world.hub().Gold(), gold + 200);
  EXPECT_EQ(engine::Prefs::GetInt("DailyOffer1"), 1);
  // The spend rises by the price in the first catalogue entry, although the contents granted came
  // from the ask.
  EXPECT_FLOAT_EQ(world.hub().UserIapValue(), 4.99f);
  EXPECT_TRUE(store->Open().empty());
  Restart();
  Run(3);
  EXPECT_EQ(world.hub().Gold(), gold + 200);
}

TEST_F(PurchaseTest, OpenTransactionsOfTheFileAreGrantedAtStartOneByOneWithOneSave) {
  {
    // The inner block closes the stream, so the file is complete before Restart creates the store
    // that reads it.
    std::ofstream f(world.h().dataDir() / "store.json");
    f << R"({"script":[],"open":[{"transaction":"T1","product":")" << kRuby
      << R"(","state":"purchased"},{"transaction":"T2","product":")" << kRuby
      << R"(","state":"pending"},{"transaction":"T3","product":"pack.items","state":"purchased"}]})";
  }
  Restart();
  Run(3);
  // T1 is already paid and T2 turns paid during the run: 2 x 330 = 660.
  EXPECT_EQ(Ruby(), 660);
  EXPECT_EQ(world.hub().GetItemQuantity(100000), 2);
  EXPECT_EQ(world.hub().GetItemQuantity(110000), 0);  // no amount: skipped
  EXPECT_TRUE(store->Open().empty());
  // The queue's object is gone after the grant.
  EXPECT_EQ(engine::Object::FindObjectOfType<IAPSilentProcesser>(true), nullptr);
  Restart();
  Run(3);
  EXPECT_EQ(Ruby(), 660);
}

TEST_F(PurchaseTest, WithoutTheShippedCatalogueTheQueueStaysOpenForTheNextStart) {
  {
    std::ofstream f(world.h().dataDir() / "store.json");
    f << R"({"open":[{"transaction":"T1","product":")" << kRuby << R"(","state":"purchased"}]})";
  }
  // Removed before Restart, because the new run looks for the catalogue as it starts.
  world.RemoveAsset("iap_packs");
  Restart();
  Run(3);
  EXPECT_EQ(Ruby(), 0);
  // A pack that cannot be looked up is neither granted nor closed, so the purchase is not lost and
  // the following start can still grant it.
  EXPECT_EQ(store->Open().size(), 1u);
  world.WriteAsset("iap_packs", kCatalogue);
  Restart();
  Run(3);
  EXPECT_EQ(Ruby(), 330);
  EXPECT_TRUE(store->Open().empty());
}

TEST_F(PurchaseTest, OnlyTheFirstPurchaseIsReportedAsTheFirstAndEachRaisesTheSpendAndTheClass) {
  // The pointer stays good for the whole test because no restart replaces the controller.
  const auto* classes = PlayerClassifyController::Instance();
  for (int purchase = 0; purchase < 3; ++purchase) {
    store->QueueOutcome(platform::StoreOutcome::Complete);
    Row()->OnClickPurchase();
    Run(2);
  }
  EXPECT_EQ(Ruby(), 990);
  // Three purchases at 4.99 add up to 14.97, while the first-purchase event below is still sent
  // just once.
  EXPECT_FLOAT_EQ(world.hub().UserIapValue(), 3 * 4.99f);
  EXPECT_EQ(Events("first_inapp"), 1);
  EXPECT_EQ(world.hub().GetGameData().payingType, "i10");
  EXPECT_GT(classes->GetPlayerClassifyLevel(), 0);
}

TEST_F(PurchaseTest, APurchaseKilledBeforeItsSaveIsGrantedOnceAtTheNextStart) {
  store->QueueOutcome(platform::StoreOutcome::Complete);
  // Puts a record without the purchase on disk, which is then copied as the state to go back to.
  world.hub().SaveData(false);
  Run(0.5);
  const std::filesystem::path record = world.dataFile(), before = world.h().dataDir() / "before.dat";
  std::filesystem::copy_file(record, before);
  Row()->OnClickPurchase();
  // Only the store moves here. Without an engine frame the delayed save cannot run, which is the
  // moment a kill has to hit.
  store->Update(1.0 / 60);  // answered and granted; the save would follow 0.1 s later
  ASSERT_EQ(Ruby(), 330);
  ASSERT_EQ(store->Open().size(), 1u);
  // The rebuilt store file must carry the same transaction id, since that is what ties it to the
  // purchase of the killed run.
  const std::string transaction = store->Open().front().transaction;
  // What the killed run leaves: the transaction open, the record from before the grant.
  world.Restart();
  // Put back after the old run has ended and before StartRun loads the record; at another time the
  // granted state could be the one loaded.
  std::filesystem::copy_file(before, record, std::filesystem::copy_options::overwrite_existing);
  WriteStoreFile(R"({"script":[],"open":[{"transaction":")" + transaction + R"(","product":")" + kRuby +
                 R"(","state":"purchased"}]})");
  StartRun(true);
  // StartRun has stepped one frame, but the queue waits a second, so the rubies are still those of
  // the old record.
  ASSERT_EQ(Ruby(), 0);
  Run(3);
  EXPECT_EQ(Ruby(), 330);
  EXPECT_FLOAT_EQ(world.hub().UserIapValue(), 4.99f);
  EXPECT_TRUE(store->Open().empty());
  Restart();
  Run(3);
  EXPECT_EQ(Ruby(), 330);
}

TEST_F(PurchaseTest, AProductQueuedTwiceIsGrantedTwiceButOneTransactionReportedTwiceOnce) {
  world.Restart();
  StartRun(true);
  auto* queue = engine::Object::FindObjectOfType<IAPSilentProcesser>();
  ASSERT_NE(queue, nullptr);
  // The repeated T1 is dropped by its transaction id, while T2 is kept although it names the same
  // product. The list therefore holds the product twice, and 2 x 330 = 660 rubies follow.
  queue->OnCompletePurchase({"T1", kRuby, platform::PurchaseState::Purchased, ""});
  queue->OnCompletePurchase({"T1", kRuby, platform::PurchaseState::Purchased, ""});
  queue->OnCompletePurchase({"T2", kRuby, platform::PurchaseState::Purchased, ""});
  EXPECT_EQ(queue->iapPacks, (std::vector<std::string>{kRuby, kRuby}));
  Run(3);
  EXPECT_EQ(Ruby(), 660);
}

TEST_F(PurchaseTest, LookupsReadTheRemoteCatalogueWhileTheStartUpGrantReadsTheShippedOne) {
  struct Case {
    const char* name;
    std::string remote;
    float price;
    float life;
  };
  // The remote entry differs from the shipped one in each value, so a lookup shows its source: 1.5
  // and 77 are remote, 4.99 and 0 shipped. An empty or unreadable remote text falls back to the
  // shipped catalogue.
  const Case cases[] = {
      {"no remote value", "", 4.99f, 0},
      {"a remote catalogue", R"({"packs":[{"id":")" + kRuby + R"(","price":1.5,"lifeTime":77,"rubyAmount":5}]})", 1.5f,
       77},
      {"a remote value that is not JSON", "{packs", 4.99f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new configuration for each case, so no value of the case before remains.
    auto remote = std::make_shared<platform::FileRemoteConfig>();
    remote->SetDefaults({{"iap_packs", c.remote}});
    platform::Services::SetRemoteConfig(remote);
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice(kRuby), c.price);
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackLifeTime(kRuby), c.life);
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice("com.quil.game.voza.derodir.tolvenari.none"), 0);
  }
  // With the remote catalogue in place, a purchase completed at start is granted by the shipped one.
  auto remote = std::make_shared<platform::FileRemoteConfig>();
  remote->SetDefaults({{"iap_packs", cases[1].remote}});
  WriteStoreFile(R"({"open":[{"transaction":"T1","product":")" + kRuby + R"(","state":"purchased"}]})");
  world.Restart();
  // Installed between the two halves of a restart, so it is in place before the queue of the new
  // run exists.
  platform::Services::SetRemoteConfig(remote);
  StartRun(true);
  Run(3);
  // The two catalogues part here: 330 rubies are the shipped contents, where the remote entry
  // would have given 5, but the price added to the spend is the remote 1.5.
  EXPECT_EQ(Ruby(), 330);
  EXPECT_FLOAT_EQ(world.hub().UserIapValue(), 1.5f) << "the spend is the catalogue's price as the lookups read it";
}

// Needs no world or services: parsing works on the text alone, and a text without usable packs
// gives price and lifetime 0 instead of an error.
TEST(PackCatalogue, LookupsTakeTheFirstExactMatchAndReadBadTextsAsEmpty) {
  struct Case {
    const char* name;
    std::string text;
    float price;
    float life;
  };
  const Case cases[] = {
      {"first match", kCatalogue, 4.99f, 0},
      {"not JSON", "{packs:", 0, 0},
      {"no packs", R"({"pack":[]})", 0, 0},
      {"not an object", "[1,2]", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Packs packs = Packs::Parse(c.text, c.name);
    EXPECT_FLOAT_EQ(packs.GetPackPrice(kRuby), c.price);
    EXPECT_FLOAT_EQ(packs.GetPackLifeTime(kRuby), c.life);
    // The id in capitals finds nothing even in the good catalogue, so the match is case-sensitive.
    EXPECT_FLOAT_EQ(packs.GetPackPrice("COM.QUIL.GAME.VOZA.DERODIR.TOLVENARI.RUBY330"), 0);
  }
}

}  // namespace
