#pragma once

// Item painter of ComBoxBtn's list: every item is drawn centred, whatever alignment the model gives it.

#include <QStyledItemDelegate>

class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate(QObject *parent = nullptr);

protected:
    // The base paint reads the model's alignment into its own copy of the option, so the centring is set
    // where that copy is made.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
