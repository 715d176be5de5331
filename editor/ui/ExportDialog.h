#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Dialog.h"

class CEditorDoc;
class CKeyValueList;

// What the three export settings dialogs share: they live in their
// document, so a choice made for one save is offered again at the next;
// each shows the document's tags for its format and reopens that format's
// tag editor; the export reads the OK flag once the dialog has closed.
class CExportDialog : public platform::CDialog {
public:
    CExportDialog(const platform::DialogTemplate& dialogTemplate, int updateButton);

    void SetDocument(CEditorDoc* document) { this->document = document; }
    // 1 after OK, 0 after Cancel, Escape or the close box.
    int IsOK() const { return okFlag; }

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The document's tags into the dialog's tag fields.
    virtual void FillTagFields() = 0;
    // Runs the document's tag editor for this format.
    virtual void RunTagEditor() = 0;
    // The bit-rate or quality list; called once the tag fields are filled.
    virtual void FillChoices() = 0;
    // Takes the dialog's choice; false keeps the dialog open.
    virtual bool TakeChoices() = 0;

    struct TagField {
        int id;
        const char* key;
    };
    // Each field that has a value under its key shows it; the others keep their text.
    void ShowKeys(const CKeyValueList& list, std::initializer_list<TagField> fields);
    void FillList(int id, const std::vector<std::string>& entries, int selected);
    int Selection(int id) const;
    // A list of bit rates (kbit/s) with the entry of `chosen` selected, or
    // that of 128 when `chosen` is not offered.
    void FillBitRates(int id, const std::vector<int>& rates, const std::string& chosen);
    // The rate of the selected entry, or 0 when none is selected.
    int SelectedBitRate(int id, const std::vector<int>& rates) const;

    // Whether the format's encoder makes a bit rate (kbit/s) for audio of
    // that channel count and sample rate.
    using BitRateTest = bool (*)(int channels, int sampleRate, int bitRate);
    // Why the encoder of `format` cannot make `bitRate` from the document's
    // audio, naming those of `offered` it can; empty when it can.
    std::string RefusalOf(const char* format, int bitRate, const std::vector<int>& offered, BitRateTest takes) const;
    // Takes the list's bit rate and its text, unless the encoder refuses
    // it: then says so and answers false, so the dialog stays open for
    // another choice.
    bool TakeBitRate(int id, const std::vector<int>& rates, const char* format, BitRateTest takes, int32_t* bitRate,
                     std::string* bitRateText) const;
    // A tag field's text, cut to what the encoders' tag fields hold.
    std::string FieldText(int id) const;

    CEditorDoc* document = nullptr;
    int32_t okFlag = 1;

private:
    void OnUpdate();
};
