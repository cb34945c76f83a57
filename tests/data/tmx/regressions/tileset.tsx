<?xml version="1.0" encoding="UTF-8"?>
<tileset name="meta" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="6" columns="3">
 <image source="../images/meta.png" width="53" height="37"/>
 <tile id="0"><properties><property name="Collidable" type="bool" value="true"/></properties></tile>
 <tile id="5"><properties><property name="note">two
lines</property></properties></tile>
</tileset>
