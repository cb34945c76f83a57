<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="meta" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="../images/meta.png" width="32" height="32"/>
 <tile id="0">
  <properties>
   <property name="Collidable" type="bool" value="true"/>
   <property name="Water" type="bool" value="false"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="Collectable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="damage" type="int" value="-12"/>
   <property name="speed" type="float" value="2.75"/>
   <property name="label" type="string" value="lava pit"/>
   <property name="untyped" value="plain"/>
   <property name="note">first line
second line</property>
  </properties>
 </tile>
</tileset>
