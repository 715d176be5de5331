#pragma once

#include "ActionLink.h"
#include "HyperLink.h"
#include "platform/Dialog.h"

// The help contents (modeless): the topics as links in two groups, "The
// Basics" and "Frequently Asked Questions", and a mail link for what they
// leave open. A topic opens in the application's topic window, one at a time.
class CHelpDialog : public platform::CDialog {
public:
    static constexpr int kTopicLinks = 23;

    CHelpDialog();

    // Opens the topic in the topic window; while one is open, says to close
    // it first and does nothing else.
    void OnViewHelpInfo(int topic);

    CActionLink m_topics[kTopicLinks]; // targets "1" to "23"
    CHyperLink m_mail;

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
    void OnCancel() override;
};
