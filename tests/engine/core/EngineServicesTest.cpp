// What used to be process-wide belongs to one engine: preferences, service slots,
// singleton pointers and the run's options.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceSlot.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Stands for a platform service: says when it goes.
struct Service {
    Service() = default;
    Service(std::string name, std::vector<std::string>* gone) : name(std::move(name)), gone(gone) {}
    Service(const Service&) = delete;
    ~Service() {
        if (gone) gone->push_back(name);
    }
    std::string name;
    std::vector<std::string>* gone = nullptr;
};
struct OtherService : Service {
    using Service::Service;
};

struct Manager {
    static InstanceSlot<Manager> Ins;
};
InstanceSlot<Manager> Manager::Ins;

TEST(EngineServices, TwoEnginesDoNotSeeEachOthersPreferencesOrServices) {
    testing::TestWorld a, b;
    Manager managerOfA;

    a.engine().MakeCurrent();
    Prefs::SetInt("idMap", 3);
    EngineServices::Current().Install(std::make_unique<Service>());
    Manager::Ins = &managerOfA;
    const auto generationOfA = Prefs::StoreGeneration();
    {
        Engine bare;  // made while a is current: takes nothing from it
        EXPECT_FALSE(Prefs::HasKey("idMap"));
        EXPECT_EQ(EngineServices::Current().Find<Service>(), nullptr);
    }

    b.Frames(1);  // ticking makes b current
    EXPECT_FALSE(Prefs::HasKey("idMap"));
    EXPECT_EQ(EngineServices::Current().Find<Service>(), nullptr);
    EXPECT_EQ(static_cast<Manager*>(Manager::Ins), nullptr);
    EXPECT_NE(Prefs::StoreGeneration(), generationOfA) << "a cache keyed by it must reload";
    EXPECT_EQ(b.prefs().Entries().size(), 0u);

    a.Frames(1);
    EXPECT_EQ(Prefs::GetInt("idMap"), 3);
    EXPECT_EQ(a.prefs().GetInt("idMap"), 3);
    EXPECT_NE(EngineServices::Current().Find<Service>(), nullptr);
    EXPECT_EQ(Manager::Ins, &managerOfA);
}

TEST(EngineServices, AnEngineDestroyedDropsItsServicesNewestFirst) {
    std::vector<std::string> gone;
    EngineServices outer;
    Manager manager;
    {
        Engine engine;
        auto& services = engine.services();
        services.Install(std::make_unique<Service>("first", &gone));
        services.Install(std::make_unique<OtherService>("second", &gone));
        services.Install(std::make_unique<Service>("replacement", &gone));
        EXPECT_EQ(gone, (std::vector<std::string>{"first"})) << "replaced, so destroyed at once";
        services.Install<OtherService>(nullptr);
        EXPECT_EQ(gone, (std::vector<std::string>{"first", "second"})) << "emptied";
        services.Install(std::make_unique<OtherService>("third", &gone));
        Manager::Ins = &manager;
        ASSERT_EQ(&EngineServices::Current(), &services);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "second", "third", "replacement"}));
    EXPECT_EQ(&EngineServices::Current(), &outer) << "the registry before it is current again";
    EXPECT_EQ(outer.Find<Service>(), nullptr);
    EXPECT_EQ(static_cast<Manager*>(Manager::Ins), nullptr) << "no pointer outlives its engine";
}

// A command opens the store and reads --data-dir before it makes its engine.
TEST(EngineServices, AnEngineTakesTheOptionsAndStoreOfTheRunThatMadeIt) {
    MemoryPrefStore store;
    const std::filesystem::path chosen = "/fivetowers-test/chosen";
    {
        EngineServices run;
        SetDataDirectoryOverride(chosen);
        run.runOptions().values["--ads"] = "ads.json";
        Prefs::SetStore(&store);
        {
            Engine engine;
            EXPECT_EQ(engine.services().runOptions().dataDirectory, chosen);
            EXPECT_EQ(engine.services().runOptions().Value("--ads"), "ads.json");
            Prefs::SetInt("idMap", 2);
            EXPECT_EQ(store.GetInt("idMap"), 2);
        }
        EXPECT_EQ(&EngineServices::Current(), &run);
    }
    Engine after;
    EXPECT_TRUE(after.services().runOptions().dataDirectory.empty())
        << "the run's options ended with it";
    EXPECT_TRUE(after.services().runOptions().values.empty());
    EXPECT_FALSE(Prefs::HasKey("idMap")) << "nor does its store outlive it";
}

}  // namespace
}  // namespace engine
