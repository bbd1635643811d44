#pragma once
#include <QString>
#include <optional>

// Message boxes and input boxes. The windows, the evaluator and the command line talk to
// the user only through this, so tests can script the answers.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Title of message boxes whose caller names none.
inline const QString AppTitle = QStringLiteral("numbrix3");

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer message(const QString& text, const QString& title = AppTitle,
                              MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = AppTitle,
                                         const QString& defaultText = QString()) = 0;
    // A file to write, chosen by the user; `filters` as "CSV 文件 (*.csv);;文本文件 (*.txt)",
    // and the one chosen in `chosenFilter` when given. Empty when the user cancels, or where
    // nobody can choose (the command line).
    virtual std::optional<QString> saveFileName(const QString& title, const QString& suggestedName,
                                                const QString& filters, QString* chosenFilter = nullptr)
    {
        (void)title, (void)suggestedName, (void)filters, (void)chosenFilter;
        return std::nullopt;
    }
};
