// The printed technological card: one A4 portrait page written into the card's own hidden frame. Every text of
// the card and of the officials is escaped, since the page runs with the program's rights.
import type { TechCard } from '../../engine/mealplan';
import { escapeHtml } from '../../shell/documents/escapeHtml';
import { printHtmlInFrame } from '../../shell/fileOutput';
import type { ZarnOfficials } from '../../shell/settings/officials';
import { formatQuantity } from '../norms/normRows';

export const CARD_PRINT_FRAME_ID = 'ttk-print-frame';
const LINE = '____________________';

const text = (s: string) => escapeHtml(s).replace(/\n/g, '<br>');
// The figures exactly as the viewer and the workbook show them: a bay leaf of 0.03 g must not print as 0.
const num = formatQuantity;
const t = (v: string | undefined) => (v ?? '').trim();

function approval(o: ZarnOfficials): string {
  return t(o.bossName) ? `${t(o.bossRank)} ${LINE} / ${t(o.bossName)} /` : `${t(o.bossRank) || 'полковник внутренней службы'} ${LINE} / ${LINE} /`;
}
function supply(o: ZarnOfficials): string {
  return t(o.deputySupplyName)
    ? `${t(o.deputySupplyRank)} ${LINE} / ${t(o.deputySupplyName)} /`
    : `${t(o.deputySupplyRank) || 'подполковник внутренней службы'} ${LINE} / ${LINE} /`;
}
function canteen(o: ZarnOfficials): string {
  return t(o.canteenName)
    ? `${t(o.canteenRank) ? `${t(o.canteenRank)} ` : ''}${LINE} / ${t(o.canteenName)} /`
    : `${t(o.canteenTitle) || 'заведующий столовой'} ${LINE} / ${LINE} /`;
}

export function buildCardPrintHtml(card: TechCard, o: ZarnOfficials): string {
  const n = card.nutrition;
  const rows = card.ingredients.length > 0 ? card.ingredients : [null];
  const body = rows.map((r, i) => `<tr>
<td class="name">${r ? escapeHtml(r.productName + (r.unit && r.unit !== 'г' ? `, ${r.unit}` : '')) : ''}</td>
<td class="c">${r ? num(r.massBrutto) : ''}</td><td class="c">${r ? num(r.massNetto) : ''}</td><td class="c">${r ? num(r.massFinished) : ''}</td>
${i === 0 ? `<td class="proc" rowspan="${rows.length}"><b>Технологический процесс:</b><br>${text(card.techProcess)}</td>` : ''}
</tr>`).join('\n');
  return `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">
<title>${escapeHtml(`ТТК № ${card.number} — ${card.dishName}`)}</title>
<style>
@page { size: A4 portrait; margin: 12mm 10mm 12mm 15mm; }
body { font-family: 'Times New Roman', serif; font-size: 10pt; color: #000; margin: 0; }
.approve { float: right; width: 300px; text-align: center; margin-bottom: 10px; }
.approve .cap { font-size: 8pt; }
h1 { clear: both; text-align: center; font-size: 13pt; margin: 12px 0 8px; }
.meta p { margin: 2px 0; }
table { width: 100%; border-collapse: collapse; margin-top: 8px; table-layout: fixed; font-size: 10pt; }
th, td { border: 1px solid #000; padding: 3px 4px; vertical-align: middle; }
th { background: #F2F2F2; font-size: 9pt; text-align: center; }
td.name { font-weight: bold; } td.c { text-align: center; }
td.proc { vertical-align: top; font-size: 9pt; }
.sign { margin-top: 18px; } .sign .cap { font-size: 8pt; padding-left: 260px; }
</style></head><body>
<div class="approve"><b>УТВЕРЖДАЮ</b><br>Начальник ${escapeHtml(t(o.institution) || 'учреждения УИС')}<br>${escapeHtml(approval(o))}
<div class="cap">(специальное звание, подпись, фамилия, инициалы)</div>«___» ____________ 20___ г.</div>
<h1>ТЕХНОЛОГИЧЕСКАЯ КАРТА № ${escapeHtml(card.number)}</h1>
<div class="meta">
<p>Наименование блюда (изделия): <u>${escapeHtml(card.dishName)}</u></p>
<p>Источник рецептуры: ${escapeHtml(card.sourceRecipe)}</p>
<p>Категория: ${escapeHtml(card.categoryLabel)} &nbsp;&nbsp;|&nbsp;&nbsp; Норма питания: ${escapeHtml(card.normName)}</p>
</div>
<table>
<colgroup><col style="width:32%"><col style="width:14%"><col style="width:14%"><col style="width:14%"><col style="width:26%"></colgroup>
<thead><tr><th>Наименование сырья, пищевых продуктов</th><th>Масса брутто на 1 порцию (г)</th><th>Масса нетто или полуфабриката (г)</th><th>Масса готового продукта (г)</th>
<th>Технологический процесс изготовления, оформления и подачи блюда (изделия), органолептические показатели, условия и сроки выдачи</th></tr></thead>
<tbody>
${body}
<tr><td class="name">Расчетный выход блюда на 1 порцию (г):</td><td class="c" colspan="3"><b>${num(card.yieldWeightGrams)} г</b></td>
<td class="proc"><b>Органолептические показатели:</b><br>${text(card.organoleptic)}</td></tr>
<tr><td colspan="4">Информация о пищевой и энергетической ценности на 1 порцию:<br>белки — ${num(n.protein)} г, жиры — ${num(n.fat)} г, углеводы — ${num(n.carb)} г, калорийность — ${num(n.calories)} ккал</td>
<td class="proc"><b>Условия и сроки выдачи:</b><br>${text(card.servingConditions)}</td></tr>
</tbody></table>
<div class="sign">Начальник отдела тылового обеспечения: ${escapeHtml(supply(o))}<div class="cap">(специальное звание, подпись, фамилия, инициалы)</div></div>
<div class="sign">Начальник (заведующий) столовой: ${escapeHtml(canteen(o))}<div class="cap">(подпись, фамилия, инициалы)</div></div>
</body></html>`;
}

export function printCard(card: TechCard, o: ZarnOfficials): void {
  printHtmlInFrame(buildCardPrintHtml(card, o), CARD_PRINT_FRAME_ID);
}
