/*
 * Keeps the how-to-play texts of each language in one constant table and picks the row for a
 * language code. The code is first turned into the name of a language file, and that name is the
 * key searched for in the table. Rows are filled by position, so every row must give its strings
 * in the same order: file name, title, then the sentences from the hazards to the closing hint.
 * The texts state rules of play, such as the five-tile sight range, so changing such a rule means
 * changing all the rows.
 */
#include "level/GuideTexts.h"

#include <array>

#include "platform/LocalizedString.h"

namespace {

// One row a language, in the order of the language files' table.
constexpr std::array<GuideTexts, 14> kTexts{{
    {"Localized_en", "How to play", "Lure each zombie into a hazard that kills its kind:",
     "Tap where the hero should walk, or use the arrow keys.",
     "Zombies notice the hero within five tiles and chase it. One touch and the level is lost.",
     "Kill every zombie to win the level.",
     "Coins you pick up are kept only when you win the level.",
     "In the shop: faster, better armoured heroes, and the radar that shows the zombies on the "
     "pause map.",
     "Press any key or tap to close"},
    {"Localized_lt", "Kaip žaisti", "Suviliokite kiekvieną zombį į pavojų, kuris nužudo jo rūšį:",
     "Bakstelėkite, kur turi eiti herojus, arba naudokite rodyklių klavišus.",
     "Zombiai pastebi herojų per penkis langelius ir jį vejasi. Vienas prisilietimas – ir lygis "
     "pralaimėtas.",
     "Nužudykite visus zombius, kad laimėtumėte lygį.",
     "Surinktos monetos lieka tik laimėjus lygį.",
     "Parduotuvėje: greitesni, geriau šarvuoti herojai ir radaras, rodantis zombius pauzės "
     "žemėlapyje.",
     "Paspauskite bet kurį klavišą arba bakstelėkite, kad uždarytumėte"},
    {"Localized_de", "So wird gespielt", "Locke jeden Zombie in eine Gefahr, die seine Art tötet:",
     "Tippe dorthin, wo der Held hingehen soll, oder nimm die Pfeiltasten.",
     "Zombies bemerken den Helden im Umkreis von fünf Feldern und jagen ihn. Eine Berührung, und "
     "das Level ist verloren.",
     "Töte alle Zombies, um das Level zu gewinnen.",
     "Eingesammelte Münzen behältst du nur, wenn du das Level gewinnst.",
     "Im Laden: schnellere, besser gepanzerte Helden und das Radar, das die Zombies auf der "
     "Pausenkarte zeigt.",
     "Beliebige Taste drücken oder tippen zum Schließen"},
    {"Localized_it", "Come si gioca", "Attira ogni zombi in un pericolo che uccide la sua specie:",
     "Tocca dove deve camminare l'eroe, oppure usa i tasti freccia.",
     "Gli zombi notano l'eroe entro cinque caselle e lo inseguono. Basta un tocco e il livello è "
     "perso.",
     "Uccidi tutti gli zombi per vincere il livello.",
     "Le monete raccolte restano tue solo se vinci il livello.",
     "Nel negozio: eroi più veloci e meglio corazzati, e il radar che mostra gli zombi sulla "
     "mappa di pausa.",
     "Premi un tasto qualsiasi o tocca per chiudere"},
    {"Localized_ru", "Как играть", "Заманите каждого зомби в ловушку, которая убивает его вид:",
     "Коснитесь места, куда должен идти герой, или используйте стрелки.",
     "Зомби замечают героя в пяти клетках и гонятся за ним. Одно касание — и уровень проигран.",
     "Убейте всех зомби, чтобы пройти уровень.",
     "Собранные монеты остаются у вас, только если вы пройдёте уровень.",
     "В магазине: более быстрые и лучше защищённые герои и радар, который показывает зомби на "
     "карте паузы.",
     "Нажмите любую клавишу или коснитесь, чтобы закрыть"},
    {"Localized_pl", "Jak grać", "Zwab każdego zombie w pułapkę, która zabija jego rodzaj:",
     "Dotknij miejsca, do którego ma iść bohater, albo użyj strzałek.",
     "Zombie zauważają bohatera z odległości pięciu pól i go gonią. Jeden dotyk i poziom "
     "przegrany.",
     "Zabij wszystkie zombie, aby wygrać poziom.",
     "Zebrane monety zostają tylko po wygraniu poziomu.",
     "W sklepie: szybsi, lepiej opancerzeni bohaterowie i radar, który pokazuje zombie na mapie "
     "pauzy.",
     "Naciśnij dowolny klawisz lub dotknij, aby zamknąć"},
    {"Localized_fr", "Comment jouer", "Attirez chaque zombie dans un piège qui tue son espèce :",
     "Touchez l'endroit où le héros doit aller, ou utilisez les flèches.",
     "Les zombies repèrent le héros à cinq cases et le poursuivent. Un contact et le niveau est "
     "perdu.",
     "Tuez tous les zombies pour gagner le niveau.",
     "Les pièces ramassées ne sont gardées que si vous gagnez le niveau.",
     "Dans la boutique : des héros plus rapides et mieux protégés, et le radar qui montre les "
     "zombies sur la carte de pause.",
     "Appuyez sur une touche ou touchez l'écran pour fermer"},
    {"Localized_es", "Cómo se juega", "Atrae a cada zombi hacia un peligro que mate a su especie:",
     "Toca donde debe caminar el héroe, o usa las flechas.",
     "Los zombis ven al héroe a cinco casillas y lo persiguen. Un toque y el nivel está perdido.",
     "Mata a todos los zombis para ganar el nivel.",
     "Las monedas recogidas solo se guardan si ganas el nivel.",
     "En la tienda: héroes más rápidos y mejor blindados, y el radar que muestra los zombis en el "
     "mapa de pausa.",
     "Pulsa cualquier tecla o toca para cerrar"},
    {"Localized_pt", "Como jogar", "Atraia cada zumbi para um perigo que mate a sua espécie:",
     "Toque onde o herói deve andar, ou use as setas.",
     "Os zumbis notam o herói a cinco casas e o perseguem. Um toque e o nível está perdido.",
     "Mate todos os zumbis para vencer o nível.",
     "As moedas recolhidas só ficam com você se vencer o nível.",
     "Na loja: heróis mais rápidos e mais blindados, e o radar que mostra os zumbis no mapa da "
     "pausa.",
     "Pressione qualquer tecla ou toque para fechar"},
    {"Localized_no", "Slik spiller du", "Lokk hver zombie inn i en fare som dreper dens type:",
     "Trykk der helten skal gå, eller bruk piltastene.",
     "Zombiene merker helten innen fem ruter og jager den. Én berøring, og brettet er tapt.",
     "Drep alle zombiene for å vinne brettet.",
     "Myntene du plukker opp, beholder du bare når du vinner brettet.",
     "I butikken: raskere, bedre pansrede helter, og radaren som viser zombiene på pausekartet.",
     "Trykk en tast eller trykk på skjermen for å lukke"},
    {"Localized_jp", "遊び方", "ゾンビを、その種類を倒す危険地帯へおびき寄せましょう：",
     "ヒーローを歩かせたい場所をタップするか、矢印キーを使います。",
     "ゾンビは5マス以内のヒーローに気づいて追いかけてきます。触れられたらレベルは失敗です。",
     "すべてのゾンビを倒すとレベルクリアです。",
     "拾ったコインはレベルをクリアしたときだけ残ります。",
     "ショップ：より速く、より丈夫なヒーローと、ポーズ画面の地図にゾンビを映すレーダー。",
     "何かキーを押すかタップで閉じる"},
    {"Localized_ko", "게임 방법", "좀비를 그 종류를 죽이는 위험 지대로 유인하세요:",
     "영웅이 걸어갈 곳을 누르거나 화살표 키를 사용하세요.",
     "좀비는 다섯 칸 안의 영웅을 알아채고 쫓아옵니다. 한 번 닿으면 레벨 실패입니다.",
     "모든 좀비를 죽이면 레벨을 깹니다.", "주운 동전은 레벨을 깼을 때만 남습니다.",
     "상점: 더 빠르고 더 튼튼한 영웅, 그리고 일시정지 지도에 좀비를 보여 주는 레이더.",
     "아무 키나 누르거나 화면을 눌러 닫기"},
    {"Localized_cn", "玩法", "把每只僵尸引到能杀死它这一种的危险地带：",
     "点击英雄要走去的地方，或使用方向键。",
     "僵尸会发现五格以内的英雄并追赶它。被碰到一下，关卡就失败了。", "杀死所有僵尸即可过关。",
     "捡到的金币只有在过关后才会保留。",
     "商店：更快、护甲更好的英雄，以及在暂停地图上显示僵尸的雷达。", "按任意键或点击即可关闭"},
    {"Localized_cn_traditional", "玩法", "把每隻殭屍引到能殺死牠這一種的危險地帶：",
     "點擊英雄要走去的地方，或使用方向鍵。",
     "殭屍會發現五格以內的英雄並追趕它。被碰到一下，關卡就失敗了。", "殺死所有殭屍即可過關。",
     "撿到的金幣只有在過關後才會保留。",
     "商店：更快、護甲更好的英雄，以及在暫停地圖上顯示殭屍的雷達。", "按任意鍵或點擊即可關閉"},
}};

}  // namespace

// Returns a reference into the table, not a copy. The table is constant and lasts as long as the
// program, so callers may keep the reference and need not free anything. There is always a row to
// return, so no caller has to handle a missing language. A language added to the table also needs
// the array's size of 14 raised, because a further row would not compile, and its key must be
// spelled exactly as the file name returned by the lookup below.
const GuideTexts& GuideTexts::forLanguage(const std::string& code) {
    // Going through the file name keeps the choice of language in one place: codes that lead to
    // the same file get the same guide, without the table having to know the codes. The name is
    // worked out once, before the loop, since it does not change from row to row.
    const std::string file = localizedFileForLanguage(code);
    // A plain search from the top is enough for fourteen rows. For the name "Localized_de" it
    // passes the English and Lithuanian rows and stops at the third. The loop variable must stay a
    // reference: with a copy, the function would return a reference to a local object that is gone
    // after the return.
    for (const GuideTexts& texts : kTexts) {
        // Since `file` is a std::string, this compares characters and not addresses. The whole
        // name has to match, including upper and lower case, so "Localized_cn_traditional" does
        // not stop at the "Localized_cn" row before it, and the order of those two rows does not
        // matter.
        if (file == texts.languageFile) {
            return texts;
        }
    }
    // A file name without a row gets the first one, which is English. That row must therefore stay
    // at the top: sorting the table or putting another language first would silently change the
    // fallback, although every exact match would still work. The table is never empty, so `front`
    // always has a row to give.
    return kTexts.front();
}
