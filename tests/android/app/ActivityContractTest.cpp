// The app module's activity and the library agree: every native AppActivity.java
// declares is one the library registers and exports, with the same signature, and every
// static method the library calls is declared there with the signature it asks for and
// kept by the R8 rules. Either side with a name or signature the other lacks fails.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The Java source as tokens: words (identifiers, keywords, types) and single
// punctuation characters; comments and white space dropped.
std::vector<std::string> javaTokens(const std::string& source) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < source.size();) {
        const auto c = static_cast<unsigned char>(source[i]);
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i);
            i = i == std::string::npos ? i : i + 2;
        } else if (std::isalnum(c) || c == '_') {
            std::size_t j = i;
            while (j < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[j])) || source[j] == '_')) {
                ++j;
            }
            tokens.push_back(source.substr(i, j - i));
            i = j;
        } else {
            if (!std::isspace(c)) {
                tokens.emplace_back(1, source[i]);
            }
            ++i;
        }
    }
    return tokens;
}

// The static methods of the Java source: "public static native TYPE NAME(PARAMETERS);"
// or, for the plain ones, "public static void|boolean NAME() {" (the only kind the
// library's bridge calls). Parameters are "TYPE NAME" pairs separated by commas.
Methods javaMethods(const std::string& source, bool natives) {
    Methods found;
    const std::vector<std::string> t = javaTokens(source);
    const std::size_t head = natives ? 3 : 2;  // "public static [native]"
    for (std::size_t i = 0; i + head + 3 < t.size(); ++i) {
        const bool isNative = t[i + 2] == "native";
        if (t[i] != "public" || t[i + 1] != "static" || isNative != natives ||
            t[i + head + 2] != "(") {
            continue;
        }
        const std::string& result = t[i + head];
        const std::string& name = t[i + head + 1];
        std::string signature = "(";
        std::size_t k = i + head + 3;
        while (k < t.size() && t[k] != ")") {
            signature += jniType(t[k]);  // TYPE, then NAME, then "," or ")"
            k += 2;
            k += k < t.size() && t[k] == "," ? 1 : 0;
        }
        const std::string after = k + 1 < t.size() ? t[k + 1] : "";
        const bool plainKind = signature == "(" && (result == "void" || result == "boolean");
        if (after == (natives ? ";" : "{") && (natives || plainKind)) {
            found[name] = signature + ")" + jniType(result);
        }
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
