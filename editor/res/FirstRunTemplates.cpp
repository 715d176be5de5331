/*
 * Describes the two first-run pages and the about box as data, each returned as a new template by
 * value. Fixed wording is written here, while the links, the folder path and the license text are
 * left empty for run-time code to fill through their control ids. A control that needs such
 * filling therefore has an id of its own, and plain labels share IDC_STATIC.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

// The product name and version are spelled out here and again in AboutDialogTemplate, so a new
// version number has to go into both.
platform::DialogTemplate IntroDialogTemplate()
{
    // The "Contact us at" and "Visit us at" labels are 50 wide from x = 95, so each link at 145
    // follows on the same line; a longer label would run into it.
    return DialogTemplate{
        .id = IDD_INTRO,
        .caption = "Initialization Page 1 of 2",
        .cx = 300,
        .cy = 200,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_PRODUCT_PICTURE, ControlKind::Picture, "", 7, 7, 80, 64},
            {IDC_STATIC, ControlKind::Static, "Wendmoor Audio Editor v1.5.2", 95, 7, 198, 8},
            {IDC_STATIC, ControlKind::Static, "Copyright (C) Wendmoor. All rights reserved.", 95, 17, 198, 8},
            {IDC_STATIC, ControlKind::Static, "Contact us at", 95, 32, 50, 8},
            {IDC_LINK_MAIL, ControlKind::Static, "", 145, 32, 148, 8},
            {IDC_STATIC, ControlKind::Static, "Visit us at", 95, 44, 50, 8},
            {IDC_LINK_WEB, ControlKind::Static, "", 145, 44, 148, 8},
            {IDC_WELCOME_TEXT, ControlKind::Static, "Welcome to the Wendmoor Audio Editor.", 7, 78, 286, 34},
            {IDC_LINK_MANUAL, ControlKind::Static, "", 7, 116, 286, 8},
            {IDC_SETUP_TEXT, ControlKind::Static,
             "We will now prompt you with setup selections.  You can change your choices at any time by going to the "
             "\"Settings\" pull down menu.  We also suggest you take a moment to read the following license agreement.",
             7, 132, 286, 36},
            {IDOK, ControlKind::DefPushButton, "OK", 125, 177, 50, 14},
        },
    };
}

// This page's button carries IDC_OK_BUTTON, not IDOK as on the first page, so code that waits for
// IDOK will not see it pressed.
platform::DialogTemplate Intro2DialogTemplate()
{
    // The license edit needs CsMultiLine because its text has line breaks, and CsVScroll because
    // the text can outgrow the box. The folder edit is read-only, which leaves Browse as the
    // control for changing it.
    return DialogTemplate{
        .id = IDD_INTRO2,
        .caption = "Initialization Settings",
        .cx = 300,
        .cy = 236,
        .fontFace = "Microsoft Sans Serif",
        .style = DsCaption | DsModalFrame | DsAppWindow,
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Temporary File Settings", 7, 7, 286, 76},
            {IDC_TEMP_FOLDER, ControlKind::Edit, "", 15, 20, 210, 13, CsReadOnly},
            {IDC_BROWSE, ControlKind::PushButton, "Browse...", 233, 19, 52, 14},
            {IDC_STATIC, ControlKind::Static,
             "Temporary files are necessary to hold a copy of the audio file you're working on as well as undo/redo and "
             "edited sections of audio.  By default this is set to your computer's 'temp' directory.  To change to another "
             "directory, click the 'Browse...' button.",
             15, 40, 270, 38},
            {IDC_STATIC, ControlKind::GroupBox, "License Agreement", 7, 88, 286, 120},
            {IDC_LICENSE_TEXT, ControlKind::Edit, "", 15, 100, 270, 100, CsReadOnly | CsMultiLine | CsVScroll},
            {IDC_OK_BUTTON, ControlKind::DefPushButton, "OK", 125, 215, 50, 14},
        },
    };
}

// The picture and the three links reuse the ids from IntroDialogTemplate, which works because an
// id has to be unique only within its own dialog. Code that fills them by id can serve both.
platform::DialogTemplate AboutDialogTemplate()
{
    // Here the links sit on lines below their labels, so they get the column's full width of 168.
    return DialogTemplate{
        .id = IDD_ABOUTBOX,
        .caption = "About Wendmoor Audio Editor",
        .cx = 270,
        .cy = 150,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_PRODUCT_PICTURE, ControlKind::Picture, "", 7, 7, 80, 64},
            {IDC_STATIC, ControlKind::Static, "Wendmoor Audio Editor v1.5.2", 95, 7, 168, 8},
            {IDC_STATIC, ControlKind::Static, "Copyright (C) Wendmoor. All rights reserved.", 95, 17, 168, 8},
            {IDC_STATIC, ControlKind::Static, "For support, e-mail us at", 95, 32, 168, 8},
            {IDC_LINK_MAIL, ControlKind::Static, "", 95, 42, 168, 8},
            {IDC_STATIC, ControlKind::Static, "Visit us on the web at", 95, 56, 168, 8},
            {IDC_LINK_WEB, ControlKind::Static, "", 95, 66, 168, 8},
            {IDC_STATIC, ControlKind::Static,
             "MP3 files are read with libmpg123, the open-source MP3 decoding library of the mpg123 project:", 7, 82,
             256, 18},
            {IDC_LINK_MANUAL, ControlKind::Static, "", 7, 102, 256, 8},
            {IDOK, ControlKind::DefPushButton, "OK", 110, 129, 50, 14},
        },
    };
}
