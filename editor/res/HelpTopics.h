#pragma once

#include <string>
#include <vector>

// The help topics, numbered 1 to 23: 2, 6, 9, 10 and 15 have no entry.
struct HelpTopic {
    int number;
    const char* title;
    std::vector<std::string> paragraphs;
    int pictures[4]; // bitmap ids for Visual Aid 1 to 4, 0 where none
};

// The topic's entry; null for a number without one.
const HelpTopic* FindHelpTopic(int topic);
// The title, empty for a number without an entry.
std::string HelpTopicTitle(int topic);
// The bitmap of (topic, aid), aid 1 to 4: the topic's own picture, else 322.
int HelpTopicPicture(int topic, int aid);
