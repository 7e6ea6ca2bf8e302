/*
 * Drives a table of handlers that answer Java-style static calls, looked up by class path, method
 * name and signature. A caller first fills a JavaMethodInfo through getStaticMethodInfo and then
 * hands it to a void or boolean call, and both steps leave a javaCall trace line. The table is a
 * singleton, so the fixture clears it and swaps the trace observer around each test.
 * NativeMethods, a simpler table from names to functions returning strings, is tested without the
 * fixture and has to remove its own entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/android/JavaActivity.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

using platform::JavaActivity;
using platform::JavaMethodInfo;

// Written with slashes, the form in which JNI names classes.
constexpr const char* kActivity = "org/example/app/AppActivity";

class JavaActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaActivity::instance().clear();
        platform::setTraceObserver(&m_trace);
    }
    // Clearing also drops handlers that captured locals of the finished test by reference.
    void TearDown() override {
        JavaActivity::instance().clear();
        platform::setTraceObserver(nullptr);
    }
    testsupport::TraceRecorder m_trace;
};

// A failed lookup still stores the name and signature in info, which is how the two later calls
// can be traced by name. The third field says whether a method was found, and the fourth, the
// answer, stays empty because no handler ran.
TEST_F(JavaActivityTest, AMissingMethodIsReportedAndTheCallSkipped) {
    JavaMethodInfo info;
    EXPECT_FALSE(JavaActivity::getStaticMethodInfo(info, kActivity, "callShare", "()V"));
    // A caller that calls anyway gets nothing and no crash.
    EXPECT_FALSE(JavaActivity::callStaticBooleanMethod(info));
    JavaActivity::callStaticVoidMethod(info, 3);
    const std::vector<std::string> lines = {"javaCall callShare ()V false ",
                                            "javaCall callShare ()V false ",
                                            "javaCall callShare ()V false "};
    EXPECT_EQ(m_trace.lines(), lines);
}

TEST_F(JavaActivityTest, LookupsMatchClassNameAndSignature) {
    JavaActivity::instance().define(kActivity, "NetworkisConnected", "()Z",
                                    [](int) { return true; });
    struct Lookup {
        const char* classPath;
        const char* method;
        const char* signature;
        bool found;
    };
    // Each row but the last changes at most one part of the key, so a false result points to that
    // part. Names are case-sensitive, and null strings are a plain miss.
    const Lookup lookups[] = {
        {kActivity, "NetworkisConnected", "()Z", true},
        {"org/other/Activity", "NetworkisConnected", "()Z", false},
        {kActivity, "NetworkisConnected", "()V", false},
        {kActivity, "networkisconnected", "()Z", false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& lookup : lookups) {
        // A fresh info for each row, so that no earlier match can carry over.
        JavaMethodInfo info;
        EXPECT_EQ(JavaActivity::getStaticMethodInfo(info, lookup.classPath, lookup.method,
                                                    lookup.signature),
                  lookup.found)
            << (lookup.method ? lookup.method : "null") << " "
            << (lookup.signature ? lookup.signature : "");
    }
}

TEST_F(JavaActivityTest, AnEmptyClassPathAnswersForAnyClass) {
    JavaActivity::instance().define("", "displayAppLovinFullAd", "()Z", [](int) { return true; });
    JavaMethodInfo info;
    ASSERT_TRUE(JavaActivity::getStaticMethodInfo(info, kActivity, "displayAppLovinFullAd", "()Z"));
    EXPECT_TRUE(JavaActivity::callStaticBooleanMethod(info));
    // An exact definition wins over the catch-all one.
    JavaActivity::instance().define(kActivity, "displayAppLovinFullAd", "()Z",
                                    [](int) { return false; });
    // info was filled while only the catch-all existed, yet the call gets the new answer. The
    // handler is therefore chosen when the call is made and not remembered from the lookup.
    EXPECT_FALSE(JavaActivity::callStaticBooleanMethod(info));
    // Both entries have to go before the lookup can fail, since either one alone would still
    // answer for kActivity.
    JavaActivity::instance().undefine(kActivity, "displayAppLovinFullAd", "()Z");
    JavaActivity::instance().undefine("", "displayAppLovinFullAd", "()Z");
    EXPECT_FALSE(
        JavaActivity::getStaticMethodInfo(info, kActivity, "displayAppLovinFullAd", "()Z"));
}

TEST_F(JavaActivityTest, CallsPassTheArgumentAndTraceTheAnswer) {
    std::vector<int> arguments;
    JavaActivity::instance().define(kActivity, "AlertDialougeBox", "(I)V", [&](int argument) {
        arguments.push_back(argument);
        return true;
    });
    JavaActivity::instance().define(kActivity, "NetworkisConnected", "()Z",
                                    [](int) { return false; });
    JavaMethodInfo dialog, network;
    ASSERT_TRUE(JavaActivity::getStaticMethodInfo(dialog, kActivity, "AlertDialougeBox", "(I)V"));
    ASSERT_TRUE(JavaActivity::getStaticMethodInfo(network, kActivity, "NetworkisConnected", "()Z"));
    // Lookups are traced too, and only the calls are compared below.
    m_trace.clear();
    JavaActivity::callStaticVoidMethod(dialog, 2);
    // Without an argument the handler receives 0, hence {2, 0} below.
    JavaActivity::callStaticVoidMethod(dialog);
    EXPECT_FALSE(JavaActivity::callStaticBooleanMethod(network));
    EXPECT_EQ(arguments, (std::vector<int>{2, 0}));
    // A void call is traced as "void" whatever its handler returns. In the last line "true" means
    // the method was found and "false" is its answer.
    const std::vector<std::string> lines = {"javaCall AlertDialougeBox (I)V true void",
                                            "javaCall AlertDialougeBox (I)V true void",
                                            "javaCall NetworkisConnected ()Z true false"};
    EXPECT_EQ(m_trace.lines(), lines);
}

// Both the redefinition and the clear() remove the table's entry while its handler is still
// executing. The call must therefore run a copy or otherwise keep the function alive until it
// returns.
TEST_F(JavaActivityTest, AMethodMayRedefineItselfWhileItRuns) {
    JavaActivity::instance().define(kActivity, "allLoadAd", "()V", [](int) {
        JavaActivity::instance().define(kActivity, "allLoadAd", "()V", [](int) { return false; });
        JavaActivity::instance().clear();
        return true;
    });
    JavaMethodInfo info;
    ASSERT_TRUE(JavaActivity::getStaticMethodInfo(info, kActivity, "allLoadAd", "()V"));
    JavaActivity::callStaticVoidMethod(info);
    // The clear() came after the redefinition, so the new handler is gone as well.
    EXPECT_FALSE(JavaActivity::getStaticMethodInfo(info, kActivity, "allLoadAd", "()V"));
}

TEST(NativeMethodsTest, KnownNamesAreCalledAndUnknownOnesGiveNothing) {
    platform::NativeMethods& natives = platform::NativeMethods::instance();
    int scaled = 0;
    natives.define("ViewScale", [&] {
        ++scaled;
        return std::string();
    });
    natives.define("applovinIdSet", [] { return std::string("key"); });
    EXPECT_TRUE(natives.has("ViewScale"));
    EXPECT_FALSE(natives.has("viewScale"));
    EXPECT_EQ(natives.call("ViewScale"), "");
    EXPECT_EQ(natives.call("applovinIdSet"), "key");
    // An unknown name gives the same empty string that ViewScale returns by design, so only has()
    // can tell the two apart.
    EXPECT_EQ(natives.call("noSuchMethod"), "");
    // Exactly one run: asking has() must not invoke the function.
    EXPECT_EQ(scaled, 1);
    // Defining a null function removes the entry. This is needed here because the table outlives
    // the test and the handler refers to the local counter.
    natives.define("ViewScale", nullptr);
    natives.define("applovinIdSet", nullptr);
    EXPECT_FALSE(natives.has("ViewScale"));
}

}  // namespace
