/*
 * Holds a fixed table of translated texts and picks a row for a requested language code. The code
 * first goes through LanguageChoice, and the short code it gives is matched against the rows; the
 * row found is returned by reference, with no copy made. The one text with a variable part, the
 * video countdown, is completed on request from the chosen row.
 */
#include "StandInTexts.h"

#include <array>
#include <string_view>

#include "LanguageChoice.h"

namespace morvanta::desktop {
namespace {

// Every rewardIn below contains this mark once, but at a place that suits the language: inside the
// English text, at the start of the Korean one. A new translation has to keep it, or the seconds
// would not appear.
constexpr std::string_view kSecondsMark = "{}";

// One row a language, in the order of the game's language table.
constexpr std::array<StandInTexts, 14> kTexts{{
    {"en", "Advertisement", "A full-screen ad would show here.", "Tap anywhere to close",
     "Rewarded video", "Reward in {} s", "Privacy policy", "Close",
     "No web browser to open the store"},
    {"lt", "Reklama", "Čia būtų rodoma viso ekrano reklama.",
     "Palieskite bet kur, kad uždarytumėte", "Vaizdo įrašas su prizu", "Prizas po {} s",
     "Privatumo politika", "Uždaryti", "Nėra interneto naršyklės parduotuvei atidaryti"},
    {"de", "Werbung", "Hier würde eine Vollbild-Werbung erscheinen.",
     "Zum Schließen irgendwo tippen", "Video mit Belohnung", "Belohnung in {} s",
     "Datenschutzerklärung", "Schließen", "Kein Webbrowser, um den Store zu öffnen"},
    {"it", "Pubblicità", "Qui apparirebbe una pubblicità a schermo intero.",
     "Tocca ovunque per chiudere", "Video con premio", "Premio tra {} s",
     "Informativa sulla privacy", "Chiudi", "Nessun browser web per aprire lo store"},
    {"ru", "Реклама", "Здесь была бы полноэкранная реклама.",
     "Коснитесь в любом месте, чтобы закрыть", "Видео с наградой", "Награда через {} с",
     "Политика конфиденциальности", "Закрыть", "Нет веб-браузера, чтобы открыть магазин"},
    {"pl", "Reklama", "Tu pojawiłaby się reklama pełnoekranowa.",
     "Dotknij w dowolnym miejscu, aby zamknąć", "Film z nagrodą", "Nagroda za {} s",
     "Polityka prywatności", "Zamknij", "Brak przeglądarki, by otworzyć sklep"},
    {"fr", "Publicité", "Une publicité plein écran s'afficherait ici.",
     "Touchez n'importe où pour fermer", "Vidéo récompensée", "Récompense dans {} s",
     "Politique de confidentialité", "Fermer", "Aucun navigateur web pour ouvrir la boutique"},
    {"es", "Publicidad", "Aquí se mostraría un anuncio a pantalla completa.",
     "Toca en cualquier lugar para cerrar", "Vídeo con recompensa", "Recompensa en {} s",
     "Política de privacidad", "Cerrar", "No hay navegador web para abrir la tienda"},
    {"pt", "Publicidade", "Aqui apareceria um anúncio em tela cheia.",
     "Toque em qualquer lugar para fechar", "Vídeo com recompensa", "Recompensa em {} s",
     "Política de privacidade", "Fechar", "Nenhum navegador para abrir a loja"},
    {"nb", "Reklame", "Her ville en fullskjermsreklame vises.", "Trykk hvor som helst for å lukke",
     "Video med belønning", "Belønning om {} s", "Personvernerklæring", "Lukk",
     "Ingen nettleser for å åpne butikken"},
    {"ja", "広告", "ここに全画面広告が表示されます。", "どこかをタップして閉じる", "リワード動画",
     "報酬まであと {} 秒", "プライバシーポリシー", "閉じる",
     "ストアを開くウェブブラウザがありません"},
    {"ko", "광고", "여기에 전체 화면 광고가 표시됩니다.", "아무 곳이나 눌러 닫기", "보상형 동영상",
     "{}초 후 보상", "개인정보 처리방침", "닫기", "스토어를 열 웹 브라우저가 없습니다"},
    {"zh", "广告", "这里将显示全屏广告。", "点击任意处关闭", "奖励视频", "{} 秒后获得奖励",
     "隐私政策", "关闭", "没有可以打开商店的网页浏览器"},
    {"zh_TW", "廣告", "這裡將顯示全螢幕廣告。", "點擊任意處關閉", "獎勵影片", "{} 秒後獲得獎勵",
     "隱私權政策", "關閉", "沒有可以開啟商店的網頁瀏覽器"},
}};

}  // namespace

const StandInTexts& StandInTexts::forLanguage(const std::string& code) {
    const std::string chosen = LanguageChoice::closest(code).code;
    // The match is exact, so the rows' codes must be spelled as LanguageChoice spells them, such
    // as "zh_TW" with an underscore.
    for (const StandInTexts& texts : kTexts) {
        if (chosen == texts.language) {
            return texts;
        }
    }
    // Reached when no row has the chosen code. English is the fallback because it is the first
    // row, so that row must stay in front.
    return kTexts.front();
}

std::string StandInTexts::countdown(int seconds) const {
    std::string text = rewardIn;
    const size_t mark = text.find(kSecondsMark);
    // The number may be longer or shorter than the two-character mark, and replace adjusts the
    // text: 12 in the English row gives "Reward in 12 s". A text without the mark is returned as
    // it is.
    if (mark != std::string::npos) {
        text.replace(mark, kSecondsMark.size(), std::to_string(seconds));
    }
    return text;
}

}  // namespace morvanta::desktop
