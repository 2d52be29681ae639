#include "prescriptions/CompatibilityHelp.h"

namespace qhyf::prescriptions {

QString compatibilityHelpHtml(const CompatibilityRules &rules)
{
    QString html = QStringLiteral("<h2>配伍禁忌提示规则</h2>\n");
    html += QStringLiteral("<p>在“方剂登录”窗口的“构成”框和“方剂查询浏览”窗口“方剂具体内容”页的“方剂构成”框下方，"
                           "系统按下列规则用红字逐条提示方剂构成中的配伍禁忌和妊娠用药禁忌，输入或调出方剂时随即更新。"
                           "点击提示末尾的“配伍规则”可打开本说明。</p>\n");
    for (const QString &note : rules.preamble())
        html += QStringLiteral("<p>") + note.toHtmlEscaped() + QStringLiteral("</p>\n");
    for (const CompatibilityRules::Section &section : rules.sections()) {
        html += QStringLiteral("<h3>") + section.title.toHtmlEscaped() + QStringLiteral("</h3>\n");
        bool inList = false;
        for (const CompatibilityRules::Section::Item &item : section.items) {
            if (item.note) {
                if (std::exchange(inList, false))
                    html += QStringLiteral("</ul>\n");
                html += QStringLiteral("<p>") + item.text.toHtmlEscaped() + QStringLiteral("</p>\n");
            } else {
                if (!std::exchange(inList, true))
                    html += QStringLiteral("<ul>\n");
                html += QStringLiteral("<li>") + item.text.toHtmlEscaped() + QStringLiteral("</li>\n");
            }
        }
        if (inList)
            html += QStringLiteral("</ul>\n");
    }
    return html;
}

} // namespace qhyf::prescriptions
