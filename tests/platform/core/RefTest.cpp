/*
 * Follows reference counts through a probe that writes its id to a vector when it is destroyed, so
 * a test sees which object died and when. A new object starts with a count of one; autorelease
 * leaves that one for the pool to give up at its drain, and a RefPtr adds one of its own. The pool
 * is shared between tests, so the fixture drains it before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Ref.hpp"

namespace {

using platform::AutoreleasePool;
using platform::Ref;
using platform::RefPtr;

// Counts its destructions in a log the test owns.
class Probe : public Ref {
public:
    Probe() = default;
    explicit Probe(std::vector<int>* deaths, int id = 0) : m_deaths(deaths), m_id(id) {}
    ~Probe() override {
        // The vector may be null: createAutoreleased uses the default constructor, and the test
        // attaches the vector later through setDeaths.
        if (m_deaths) m_deaths->push_back(m_id);
        if (m_onDeath) m_onDeath();
    }
    bool init(bool succeed = true) { return succeed; }
    void setDeaths(std::vector<int>* deaths, int id) { m_deaths = deaths, m_id = id; }
    void (*m_onDeath)() = nullptr;

private:
    std::vector<int>* m_deaths = nullptr;
    int m_id = 0;
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { AutoreleasePool::instance().drain(); }
    // Probes still pooled write to deaths when they die, so they must go while the fixture's
    // vector exists.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    std::vector<int> deaths;
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrain) {
    auto* probe = new Probe(&deaths);
    probe->autorelease();
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    EXPECT_TRUE(deaths.empty());
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, std::vector<int>{0});
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrainAndDiesWithItsLastOwner) {
    auto* probe = new Probe(&deaths, 7);
    probe->autorelease();
    {
        RefPtr<Probe> owner(probe);
        EXPECT_EQ(probe->referenceCount(), 2u);
        AutoreleasePool::instance().drain();
        EXPECT_TRUE(deaths.empty());
        EXPECT_EQ(probe->referenceCount(), 1u);
        // The copy raises the count from 1 to 2. Both pointers end with the block, so it falls to
        // 0 and id 7 is noted once.
        RefPtr<Probe> second = owner;
        EXPECT_EQ(probe->referenceCount(), 2u);
    }
    EXPECT_EQ(deaths, std::vector<int>{7});
}

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNextOne) {
    // m_onDeath is a plain function pointer, which only a lambda without captures converts to, so
    // the vector is reached through a static.
    static std::vector<int>* s_deaths = nullptr;
    s_deaths = &deaths;
    auto* first = new Probe(&deaths, 1);
    first->m_onDeath = [] { (new Probe(s_deaths, 2))->autorelease(); };
    first->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

TEST_F(RefTest, TwoPhaseCreationHandsBackAnAutoreleasedObjectOrNothing) {
    Probe* made = platform::createAutoreleased<Probe>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    made->setDeaths(&deaths, 3);

    EXPECT_EQ(platform::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);  // the failed one was deleted at once

    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, std::vector<int>{3});
}

TEST_F(RefTest, RefPtrResetAndSwapMoveOwnership) {
    // The count is 1 after new, 2 with the pointer and 1 after the release. Without that release,
    // dropping the pointer would not destroy the probe.
    RefPtr<Probe> a(new Probe(&deaths, 1));
    a->release();  // only the pointer owns it now
    RefPtr<Probe> b(new Probe(&deaths, 2));
    b->release();
    a.swap(b);
    EXPECT_TRUE(deaths.empty());
    // After the swap a holds probe 2, so that id is noted first.
    a.reset();
    EXPECT_EQ(deaths, std::vector<int>{2});
    RefPtr<Probe> c = std::move(b);
    EXPECT_FALSE(b);
    c = nullptr;
    EXPECT_EQ(deaths, (std::vector<int>{2, 1}));
}

}  // namespace
