#pragma once
// A dialog made for a test and installed as its global instance, as the form list does at
// start-up; the global is cleared before the dialog goes.

#include <memory>

template <typename Dialog>
class GlobalDialog {
public:
    explicit GlobalDialog(Dialog*& global) : global_(global), dialog_(std::make_unique<Dialog>())
    {
        global_ = dialog_.get();
    }
    ~GlobalDialog() { global_ = nullptr; }
    GlobalDialog(const GlobalDialog&) = delete;
    GlobalDialog& operator=(const GlobalDialog&) = delete;

    Dialog& operator*() const { return *dialog_; }
    Dialog* operator->() const { return dialog_.get(); }
    Dialog* get() const { return dialog_.get(); }

private:
    Dialog*& global_;
    std::unique_ptr<Dialog> dialog_;
};
