#pragma once
// A Java bridge stand-in that records every request and answers from a table.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "system/JavaBridge.h"

/// Records lookups, calls and deleted references; knows only the methods it is given.
class FakeJavaBridge : public mv::JavaBridgeImpl {
  public:
    /// What happened, in order, as "find Class.name sig", "void name", "bool name", "delete name".
    std::vector<std::string> events;
    /// Methods that exist, as "Class.name sig".
    std::set<std::string> methods;
    /// What boolean calls answer.
    bool booleanAnswer = false;

    bool getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) override {
        const std::string id = className + "." + methodName + " " + signature;
        events.push_back("find " + id);
        if (methods.count(id) == 0) {
            return false;
        }
        _names.push_back(methodName);
        info.env = this;
        info.classID = &_names.back();
        info.methodID = &_names.back();
        return true;
    }
    void callStaticVoidMethod(const mv::JavaMethodInfo& info) override {
        events.push_back("void " + nameOf(info));
    }
    bool callStaticBooleanMethod(const mv::JavaMethodInfo& info) override {
        events.push_back("bool " + nameOf(info));
        return booleanAnswer;
    }
    void deleteLocalRef(const mv::JavaMethodInfo& info) override {
        events.push_back("delete " + nameOf(info));
    }

  private:
    static const std::string& nameOf(const mv::JavaMethodInfo& info) {
        return *static_cast<const std::string*>(info.classID);
    }
    // Handed-out handles point into this store; a deque keeps them valid as it grows.
    std::deque<std::string> _names;
};
