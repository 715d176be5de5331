#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "SorvexReportHook.h"

// Installs a report hook that records every report the library makes, from
// whichever thread, and answers Cancel so nothing reaches a clipboard.
class ReportRecorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reports().clear();
        SorvexReportHook hook{Record, nullptr};
        SorvexSetReportHook(&hook);
    }
    void TearDown() override { SorvexSetReportHook(nullptr); }

    static std::vector<std::string> TakeReports()
    {
        std::lock_guard<std::mutex> guard(Lock());
        std::vector<std::string> taken;
        taken.swap(Reports());
        return taken;
    }
    // Number of recorded reports whose text contains `part`.
    static size_t CountReports(const std::string& part)
    {
        std::lock_guard<std::mutex> guard(Lock());
        size_t count = 0;
        for (const std::string& text : Reports())
            count += text.find(part) != std::string::npos;
        return count;
    }
    static size_t ReportCount()
    {
        std::lock_guard<std::mutex> guard(Lock());
        return Reports().size();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }
    static int Record(const char* text, const char*, unsigned)
    {
        std::lock_guard<std::mutex> guard(Lock());
        Reports().emplace_back(text);
        return kSorvexAnswerCancel;
    }
};
