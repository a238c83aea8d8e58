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
</context>
</TS>
