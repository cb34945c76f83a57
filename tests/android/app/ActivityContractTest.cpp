// The app module's activity and the library agree: every native AppActivity.java
// declares is one the library registers and exports, with the same signature, and every
// static method the library calls is declared there with the signature it asks for and
// kept by the R8 rules. Either side with a name or signature the other lacks fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ActivityNatives.h"
#include "platform/adsHelper.h"
#include "system/JavaBridge.h"

namespace {

using Methods = std::map<std::string, std::string>;  // name -> JNI signature

std::string readText(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string jniType(const std::string& javaType) {
    static const std::map<std::string, std::string> kTypes = {
        {"void", "V"}, {"boolean", "Z"}, {"int", "I"},
        {"long", "J"}, {"float", "F"},   {"String", "Ljava/lang/String;"}};
    auto found = kTypes.find(javaType);
    return found == kTypes.end() ? "?" + javaType : found->second;
}

// "(String a, int b)" with result "void" -> "(Ljava/lang/String;I)V".
std::string jniSignature(const std::string& parameters, const std::string& result) {
    std::string signature = "(";
    static const std::regex kParameter(R"((\w+)\s+\w+)");
    for (std::sregex_iterator it(parameters.begin(), parameters.end(), kParameter), end; it != end;
         ++it) {
        signature += jniType((*it)[1]);
    }
    return signature + ")" + jniType(result);
}

// The static methods of the Java source: natives, or the plain ones without parameters
// (the only kind the library's bridge calls).
Methods javaMethods(const std::string& source, bool natives) {
    Methods found;
    static const std::regex kNative(
        R"(public\s+static\s+native\s+(\w+)\s+(\w+)\s*\(([^)]*)\)\s*;)");
    static const std::regex kPlain(R"(public\s+static\s+(void|boolean)\s+(\w+)\s*\(\s*\)\s*\{)");
    const std::regex& pattern = natives ? kNative : kPlain;
    for (std::sregex_iterator it(source.begin(), source.end(), pattern), end; it != end; ++it) {
        found[(*it)[2]] = natives ? jniSignature((*it)[3], (*it)[1]) : jniSignature("", (*it)[1]);
    }
    return found;
}

// Records what the game asks the activity for.
class RecordingBridge : public mv::JavaBridgeImpl {
  public:
    explicit RecordingBridge(Methods& calls) : _calls(calls) {}
    bool getStaticMethodInfo(mv::JavaMethodInfo&, const std::string& className,
                             const std::string& method, const std::string& signature) override {
        EXPECT_EQ(className, kAppActivityClassName);
        _calls[method] = signature;
        return false;  // not found: the game goes on as without an activity
    }
    void callStaticVoidMethod(const mv::JavaMethodInfo&) override {}
    bool callStaticBooleanMethod(const mv::JavaMethodInfo&) override { return false; }
    void deleteLocalRef(const mv::JavaMethodInfo&) override {}

  private:
    Methods& _calls;
};

// The methods the library calls on the activity: every function of the ads bridge, run.
Methods libraryCalls() {
    Methods calls;
    mv::JavaBridge::install(std::make_unique<RecordingBridge>(calls));
    adsHelper::showInterstitial();
    adsHelper::setAdMobBannerVisible();
    adsHelper::setAdMobBannerHidden();
    static_cast<void>(adsHelper::isRewardedAdReady());
    adsHelper::showRewardedAd();
    adsHelper::showPolicy();
    mv::JavaBridge::install(nullptr);
    return calls;
}

Methods libraryNatives() {
    Methods natives;
    for (const auto& native : morvanta::androidhost::activityNatives()) {
        natives[native.name] = native.signature;
    }
    return natives;
}

// The activity natives the shipped library exports by name (nm -D).
std::set<std::string> exportedNatives() {
    constexpr const char* kPrefix = "Java_com_morvanta_game_AppActivity_";
    const std::string command =
        std::string(MORVANTA_NM) + " -D --defined-only --format=posix " + MORVANTA_SHIPPED_LIBRARY;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    EXPECT_NE(pipe, nullptr) << command;
    std::set<std::string> names;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        const std::string text = line;
        if (text.rfind(kPrefix, 0) == 0) {
            names.insert(text.substr(std::char_traits<char>::length(kPrefix),
                                     text.find(' ') - std::char_traits<char>::length(kPrefix)));
        }
    }
    return names;
}

const std::string kJava =
    MORVANTA_SOURCE_DIR "/android/app/src/main/java/com/morvanta/game/AppActivity.java";
const std::string kKeepRules = MORVANTA_SOURCE_DIR "/android/app/proguard-rules.pro";

TEST(ActivityContract, NativesMatchByNameAndSignature) {
    const Methods java = javaMethods(readText(kJava), true);
    ASSERT_FALSE(java.empty()) << "no natives read from " << kJava;
    EXPECT_EQ(java, libraryNatives())
        << "the natives of " << kJava << " and those the library registers differ";
    std::set<std::string> javaNames;
    for (const auto& [name, signature] : java) {
        javaNames.insert(name);
    }
    EXPECT_EQ(javaNames, exportedNatives())
        << "the natives of " << kJava << " and those " << MORVANTA_SHIPPED_LIBRARY << " exports";
}

TEST(ActivityContract, EveryCallOfTheLibraryIsDeclaredAndKept) {
    const Methods calls = libraryCalls();
    ASSERT_EQ(calls.size(), 6u) << "the ads bridge calls six static methods";
    EXPECT_EQ(javaMethods(readText(kJava), false), calls)
        << "the static methods of " << kJava << " and those the library calls differ";
    const std::string rules = readText(kKeepRules);
    for (const auto& [name, signature] : calls) {
        const std::string kept = std::string("public static ") +
                                 (signature == "()Z" ? "boolean " : "void ") + name + "();";
        EXPECT_NE(rules.find(kept), std::string::npos) << kKeepRules << " does not keep " << kept;
    }
    EXPECT_NE(rules.find("native <methods>;"), std::string::npos) << "natives must be kept";
}

}  // namespace
