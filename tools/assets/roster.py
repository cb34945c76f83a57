"""The zombie roster of the levels: object name and zombie kind of each row,
in placement order. Level L uses the first 2L + 4 rows."""

ROSTER = [
    ("Enemy0Position", 1), ("Enemy00Position", 2), ("Enemy1Position", 3), ("Enemy2Position", 1),
    ("Enemy3Position", 2), ("Enemyx1Position", 3), ("Enemy4Position", 1), ("Enemyx2Position", 3),
    ("Enemy5Position", 2), ("Enemyx3Position", 5), ("Enemy6Position", 3), ("Enemyx4Position", 4),
    ("Enemy7Position", 4), ("Enemyx5Position", 4), ("Enemy8Position", 5), ("Enemyx6Position", 5),
    ("Enemy9Position", 6), ("Enemyx7Position", 6), ("Enemy10Position", 1), ("Enemyx8Position", 6),
    ("Enemy11Position", 6), ("Enemyx9Position", 4), ("Enemy12Position", 4), ("Enemyx10Position", 5),
    ("Enemy13Position", 4), ("Enemyx11Position", 6), ("Enemy14Position", 5), ("Enemyx12Position", 4),
    ("Enemy15Position", 6), ("Enemyx13Position", 5), ("Enemy16Position", 5), ("Enemyx14Position", 6),
]
