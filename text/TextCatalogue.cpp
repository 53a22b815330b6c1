/*
 * Builds, once, a map from language-prefixed ids to texts out of two tables. Plain rows carry each
 * text in four languages, while address rows carry a host and one path per language that are
 * joined into https addresses. Both kinds go through Insert, which writes one key per language in
 * the fixed order English, Simplified Chinese, Traditional Chinese, Japanese, so the column order
 * of every row must match that prefix order.
 */
#include "text/TextCatalogue.h"

#include "text/AddressHosts.h"

namespace text {
namespace {

// The fields after id must stay in the order eng, chs, cht, jpn, because Build copies them by
// position onto the four prefixes.
struct Row {
  const char16_t* id;
  const char16_t* eng;
  const char16_t* chs;
  const char16_t* cht;
  const char16_t* jpn;
};

// One row a text id, its four languages side by side.
// clang-format off
constexpr Row kRows[] = {
    {u"LANGUAGE_NAME", u"ENG", u"CHS", u"CHT", u"JPN"},
    {u"TEXT_ERROR", u"Error prompt", u"错误提示", u"錯誤提示", u"エラーメッセージ"},
    {u"TEXT_TITLEBAR", u"Quillmoor", u"Quillmoor", u"Quillmoor", u"Quillmoor"},
    {u"NEED_ACCEPT_CONTRACT", u"You need to read and accept the End User Agreement and the User Privacy Data Agreement", u"您需要阅读并接受《最终用户协议》和《用户隐私数据协议》", u"您需要閱讀並接受《最終用戶協議》和《用戶隱私數據協議》", u"エンドユーザー・プロトコルとユーザープライバシー・データ・プロトコルを読み、受け入れる必要があります。"},
    {u"NEED_SELECT_DIRECTORY", u"Please select a directory to save the downloaded files.", u"请先选择保存下载文件的目录", u"請先選擇保存下載檔案的目錄", u"ダウンロードファイルを保存するディレクトリを選択してください"},
    {u"TEXT_ERROR_TORRENT", u"Failed to get the seed file, unable to download the file, please contact the administrator to solve the problem", u"获取种子文件失败，无法下载文件，请联系管理员解决问题", u"獲取種子檔案失敗，無法下載檔案，請聯系管理員解决問題", u"フィードファイルの取得に失敗しました。ファイルをダウンロードできませんでした。管理者に問い合わせて問題を解決してください"},
    {u"TEXT_DOWNLOAD_DIRECTORY", u"File save directory:", u"文件保存目录:", u"檔案保存目錄:", u"ファイル保存先:"},
    {u"TEXT_DOWNLOAD_BUFFER", u"Download Progress", u"下载进度", u"下載進度", u"ダウンロードの進行状況"},
    {u"TEXT_ACCEPTER", u"Have read and agree", u"已阅读并同意", u"已閱讀並同意", u"を読み、同意する"},
    {u"TEXT_USER_ENDPROTOCOL", u"End User Agreement", u"最终用户协议", u"最終使用者協定", u"エンドユーザー契約"},
    {u"TEXT_USER_PRIVACYPROTOCOL", u"User Privacy Data Agreement", u"用户隐私数据协议", u"用戶隱私數據協定", u"個人情報保護に関する同意書"},
    {u"TEXT_BUTTON_CONTROLLER_START", u"Start", u"开始下载", u"開始下載", u"開始"},
    {u"TEXT_BUTTON_CONTROLLER_PAUSE", u"Pause", u"暂停下载", u"暫停下載", u"サスペンション"},
    {u"TEXT_BUTTON_CONTROLLER_INSTALL", u"Install", u"安装", u"安裝", u"インストール"},
    {u"TEXT_BITTORRENT_STATE", u"Current Status: ", u"当前状态: ", u"當前狀態: ", u"現在の状況: "},
    {u"TEXT_STATE_CHECKING", u"Checking", u"检查文件", u"檢查檔案", u"チェック"},
    {u"TEXT_STATE_METADATA", u"Get metadata", u"获取元数据", u"獲取中繼資料", u"メタデータを取得する"},
    {u"TEXT_STATE_DOWNLOADING", u"Downloading", u"正在下载", u"正在下載", u"ダウンロード"},
    {u"TEXT_STATE_COMPLETION", u"Task completion", u"任务结束", u"任務結束", u"タスク補完"},
    {u"TEXT_STATE_READY", u"Ready to go", u"准备就绪", u"準備就緒", u"準備完了"},
    {u"TEXT_STATE_ALLOCATED", u"Being allocated", u"分配数据", u"分配數據", u"割り当てられる"},
    {u"TEXT_STATE_RESUMED", u"Download is being resumed", u"恢复下载", u"恢復下載", u"ダウンロード再開"},
    {u"TEXT_STATE_UNKNOWN", u"Unknown status", u"未知状态", u"未知狀態", u"不明"},
    {u"TEXT_BITTORRENT_RATE", u"Upload: %s Download: %s", u"上传速度: %s 下载速度: %s", u"上傳速度: %s 下載速度: %s", u"アップロード速度 : %s ダウンロード速度: %s"},
    {u"TEXT_LANGUAGE_SETTING", u"Language Settings", u"语言设置", u"語言設定", u"言語設定"},
    {u"TEXT_DOWNLOAD_SETTING", u"Download Settings", u"下载设置", u"下載設定", u"ダウンロード設定"},
    {u"TEXT_LIMIT_UPLOAD_SETTING", u"Limit upload speed", u"限制上传速度", u"限制上傳速度", u"アップロード速度の制限"},
    {u"TEXT_LIMIT_DOWNLOAD_SETTING", u"Limit download speed", u"限制下载速度", u"限制下載速度", u"ダウンロード速度の制限"},
    {u"TEXT_OTHER_SETTING", u"Other settings", u"其他设置", u"其他設定", u"その他の設定"},
    {u"TEXT_AUTORUN_SETTING", u"Automatic operation after startup", u"开机自动运行", u"開機自動運行", u"電源を入れて自動運転する"},
};
// clang-format on

struct AddressRow {
  const char16_t* id;
  const char16_t* host;
  const char16_t* eng;
  const char16_t* chs;
  const char16_t* cht;
  const char16_t* jpn;
};

// clang-format off
const AddressRow kAddressRows[] = {
    {u"TEXT_TORRENT_URL_FIRST", deployment::kTorrentHostFirst, u"/en.torrent", u"/cn.torrent", u"/hk.torrent", u"/jp.torrent"},
    {u"TEXT_TORRENT_URL_SECOND", deployment::kTorrentHostSecond, u"/en.torrent", u"/cn.torrent", u"/hk.torrent", u"/jp.torrent"},
    {u"URL_ENDUSER_PROTOCOL", deployment::kForumHost, u"/tz-463557-1-1.html", u"/tz-463557-1-1.html", u"/tz-463557-1-1.html", u"/tz-463557-1-1.html"},
    {u"URL_PRIVACYPROTOCOL", deployment::kWebHost, u"/Privacy.html", u"/Privacy.html", u"/Privacy.html", u"/Privacy.html"},
};
// clang-format on

void Insert(TextCatalogue& catalogue, const char16_t* id, const char16_t* const (&texts)[4]) {
  // Same order as the texts array: texts[0] goes under "ENG_" and texts[3] under "JPN_".
  static const char16_t* const kPrefixes[] = {u"ENG_", u"CHS_", u"CHT_", u"JPN_"};
  // emplace leaves an existing key untouched, so if an id appeared twice the first row read would
  // win; plain rows are read before address rows.
  for (int i = 0; i < 4; ++i) catalogue.emplace(std::u16string(kPrefixes[i]) + id, texts[i]);
}

// Each row adds four keys; the 30 plain rows and 4 address rows give 136 keys.
TextCatalogue Build() {
  TextCatalogue catalogue;
  for (const Row& row : kRows) {
    const char16_t* const texts[4] = {row.eng, row.chs, row.cht, row.jpn};
    Insert(catalogue, row.id, texts);
  }
  for (const AddressRow& row : kAddressRows) {
    // The host is read up to its terminating null, so each extern host array must be
    // null-terminated.
    const std::u16string base = std::u16string(u"https://") + row.host;
    const std::u16string urls[4] = {base + row.eng, base + row.chs, base + row.cht, base + row.jpn};
    // These pointers point into urls, which lives only until the end of this iteration; Insert
    // runs before that, and the map keeps its own strings built from them.
    const char16_t* const texts[4] = {urls[0].c_str(), urls[1].c_str(), urls[2].c_str(), urls[3].c_str()};
    Insert(catalogue, row.id, texts);
  }
  return catalogue;
}

}  // namespace

const TextCatalogue& Catalogue() {
  static const TextCatalogue catalogue = Build();
  return catalogue;
}

}  // namespace text
