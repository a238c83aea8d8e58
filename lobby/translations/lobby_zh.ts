<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>UITranslation</name>
    <message>
        <source>EString_TCamp_NewbieI_Desc</source>
        <translation>学习移动、攻击与释放技能，熟悉英雄的基本操作。</translation>
    </message>
    <message>
        <source>EString_TCamp_NewbieII_Desc</source>
        <translation>学习购买装备、摧毁防御塔与团队配合，完成一场完整的对战。</translation>
    </message>
    <message>
        <source>EString_TCamp_DummyAI_Desc</source>
        <translation>地图上的对手全是木桩，可以随意练习英雄的技能与连招。</translation>
    </message>
    <message>
        <source>EString_TCamp_FinalHit_Desc</source>
        <translation>在小兵濒死时给出最后一击，练习补兵，获得更多金币。</translation>
    </message>
    <message>
        <source>EString_TCamp_NewbieI_RewardDesc</source>
        <translation>首次完成可获得%1金币和%2经验。</translation>
    </message>
    <message>
        <source>EString_TCamp_DummyAI_RewardDesc</source>
        <translation>木桩地图仅供练习，不提供奖励。</translation>
    </message>
    <message>
        <source>EString_Recharge_Notification</source>
        <translation>充值成功：%1</translation>
    </message>
    <message>
        <source>member list full</source>
        <translation>成员列表已满</translation>
    </message>
    <message>
        <source>SmartCast</source>
        <translation>快速施法</translation>
    </message>
    <message>
        <source>RightClickDeny</source>
        <translation>右键屏蔽</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>LobbySound</source>
        <translation>大厅音效</translation>
    </message>
    <message>
        <source>single player</source>
        <translation>单人游戏</translation>
    </message>
    <message>
        <source>team game</source>
        <translation>组队游戏</translation>
    </message>
    <message>
        <source>classic mode</source>
        <translation>经典模式</translation>
    </message>
    <message>
        <source>bot war</source>
        <translation>人机模式</translation>
    </message>
    <message>
        <source>bot war short</source>
        <translation>人机</translation>
    </message>
    <message>
        <source>easy</source>
        <translation>简单</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>hard</source>
        <translation>困难</translation>
    </message>
    <message>
        <source>waiting in queue</source>
        <translation>排队中</translation>
    </message>
    <message>
        <source>Note: you can only select one present, if you&apos;ve owned all of these heroes, you can take the gold instead.</source>
        <translation>温馨提示：每次只能选择其中一个英雄，如果您已拥有这些英雄，您可以选择领取金币。</translation>
    </message>
</context>
</TS>
