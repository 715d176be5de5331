#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// One figure of ours beside SoX's on the same file, timed in rounds that
// alternate the two sides, so a busy spell of the shared machine falls on
// both rather than on one. Each side keeps its best round (the least
// disturbed says most about the code); the ratio of the bests is the
// figure, and the range of the rounds' own ratios says how steady it was.
class SideBySide {
public:
    SideBySide(const char* name, double goal) : m_Name(name), m_Goal(goal) {}

    // Seconds of one round each; a SoX time below 0 means SoX failed.
    void Round(double ours, double sox)
    {
        m_Ours = std::min(m_Ours, ours);
        if (sox < 0.0) {
            m_SoxFailed = true;
            return;
        }
        m_Sox = std::min(m_Sox, sox);
        m_LowRatio = std::min(m_LowRatio, sox / ours);
        m_HighRatio = std::max(m_HighRatio, sox / ours);
    }

    static void PrintHeading()
    {
        std::printf("ratio: SoX's best time over ours (how many times as fast); range: the rounds' own ratios\n");
        std::printf("%-10s %13s %13s %8s %15s %6s\n", "effect", "ours fps", "SoX fps", "ratio", "rounds' range",
                    "goal");
    }

    // `frames` is what each side processed in one round.
    void Print(double frames) const
    {
        if (m_SoxFailed) {
            std::printf("%-10s %13.0f %13s %8s %15s %5.0fx\n", m_Name, frames / m_Ours, "failed", "-", "-", m_Goal);
            return;
        }
        const double ratio = m_Sox / m_Ours;
        std::printf("%-10s %13.0f %13.0f %7.2fx %7.2f-%-6.2f %5.0fx %s\n", m_Name, frames / m_Ours, frames / m_Sox,
                    ratio, m_LowRatio, m_HighRatio, m_Goal, ratio >= m_Goal ? "met" : "NOT MET");
    }

private:
    const char* m_Name;
    double m_Goal;
    double m_Ours = 1e30;
    double m_Sox = 1e30;
    double m_LowRatio = 1e30;
    double m_HighRatio = 0.0;
    bool m_SoxFailed = false;
};

// Runs `sox <arguments>` and returns its wall time in seconds, -1 when it
// failed or is not installed.
inline double SoxSeconds(const std::string& arguments)
{
    const std::string command = "sox " + arguments + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
