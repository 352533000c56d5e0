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
    <name>EQFilter</name>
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
    <name>UpgradeDlg</name>
    <message>
        <source>固件文件错误!</source>
        <translation>Firmware file error!</translation>
    </message>
</context>
</TS>
