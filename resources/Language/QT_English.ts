<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AboutDlg</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>设备版本：</source>
        <translation>Device version:</translation>
    </message>
</context>
<context>
    <name>CH_Map_Button</name>
    <message>
        <source>高频</source>
        <translation>Treble</translation>
    </message>
    <message>
        <source>中频</source>
        <translation>Midrange</translation>
    </message>
    <message>
        <source>低频</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>中高频</source>
        <translation>Midrange Tweeter</translation>
    </message>
    <message>
        <source>中低频</source>
        <translation>Mid Bass</translation>
    </message>
    <message>
        <source>全频</source>
        <translation>Full-range</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>前置</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>后置</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>中置</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>超低</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>Surround</translation>
    </message>
</context>
<context>
    <name>DataCommunication</name>
    <message>
        <source>连接Usb</source>
        <translation>Connect Usb</translation>
    </message>
    <message>
        <source>擦除中...</source>
        <translation>Erase...</translation>
    </message>
</context>
<context>
    <name>DelayLinkButton</name>
    <message>
        <source>取消联调</source>
        <translation>Cancel Link</translation>
    </message>
    <message>
        <source>联调</source>
        <translation>Link </translation>
    </message>
</context>
<context>
    <name>EQFilter</name>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>NumSpin</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Pos数据错误：</source>
        <translation>Pos data error:</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q </translation>
    </message>
    <message>
        <source>EQ频率</source>
        <translation>EQ Freq </translation>
    </message>
    <message>
        <source>EQ增益</source>
        <translation>EQ gain </translation>
    </message>
    <message>
        <source>通道音量</source>
        <translation>Channel volume </translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay </translation>
    </message>
    <message>
        <source>高低通频率</source>
        <translation>Freq </translation>
    </message>
    <message>
        <source>主音量</source>
        <translation>Master volume </translation>
    </message>
    <message>
        <source>混音</source>
        <translation>Mixer </translation>
    </message>
    <message>
        <source>低音相位</source>
        <translation>Bass phase</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>QMsgBox</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>固件更新失败</source>
        <translation>Firmware update failed</translation>
    </message>
    <message>
        <source>固件更新成功</source>
        <translation>Firmware update completed</translation>
    </message>
    <message>
        <source>USB连接已断开</source>
        <translation>USB disconnected! </translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>SetLinkButton</name>
    <message>
        <source>取消联调</source>
        <translation>Cancel Link</translation>
    </message>
    <message>
        <source>联调 </source>
        <translation>Link </translation>
    </message>
</context>
<context>
    <name>UpgradeDlg</name>
    <message>
        <source>固件文件错误!</source>
        <translation>Firmware file error!</translation>
    </message>
</context>
</TS>
