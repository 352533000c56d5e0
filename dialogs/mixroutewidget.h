#pragma once

// One output's column of the input-mix matrix: ten level cells, one per input, top to bottom.

#include <QWidget>

class MixControl;

class MixRouteWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int inputCount = 10;

    explicit MixRouteWidget(QWidget *parent = nullptr);

    void setChannel(int channel);
    void loadLevels();
    MixControl *cell(int input) const;

private:
    void initControls();

    MixControl *cells[inputCount] = {};
};
