import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CertificateDialog } from './CertificateDialog';

function Harness({ onGenerate, onClose, rank = 'прапорщик внутренней службы' }: {
  onGenerate: () => void;
  onClose: () => void;
  rank?: string;
}) {
  const [position, setPosition] = useState('');
  const [deputy, setDeputy] = useState('');
  const [open, setOpen] = useState(true);
  return (
    <CertificateDialog
      open={open}
      onClose={() => {
        setOpen(false);
        onClose();
      }}
      employeeRank={rank}
      employeePosition={position}
      deputyName={deputy}
      institution="ФКУ ИК-6"
      region="ГУЗАРН России по СО"
      onPositionChange={setPosition}
      onDeputyNameChange={setDeputy}
      onGenerate={onGenerate}
    />
  );
}

describe('CertificateDialog', () => {
  afterEach(cleanup);

  it('shows the combined line as the position is typed', () => {
    render(<Harness onGenerate={vi.fn()} onClose={vi.fn()} />);
    expect(screen.getByRole('dialog', { name: 'Данные для Аттестата' })).toBeTruthy();
    expect(screen.getByText('Звание и ФИО будут взяты из общих настроек.')).toBeTruthy();
    const line = screen.getByTestId('certificate-line');
    expect(line.querySelector('i')!.textContent).toBe('прапорщик внутренней службы, Должность, ФКУ ИК-6 ГУЗАРН России по СО');

    const position = screen.getByLabelText('Должность (в дательном падеже, кому?)') as HTMLInputElement;
    expect(position.placeholder).toBe('например: младшему инспектору ОКБ ИХО');
    fireEvent.change(position, { target: { value: 'младшему инспектору <b>ОКБ</b>' } });
    expect(line.querySelector('i')!.textContent).toBe(
      'прапорщик внутренней службы, младшему инспектору <b>ОКБ</b>, ФКУ ИК-6 ГУЗАРН России по СО',
    );
    expect(line.querySelector('b')).toBeNull();
  });

  it('writes "Звание" while the rank is empty', () => {
    render(<Harness onGenerate={vi.fn()} onClose={vi.fn()} rank="  " />);
    expect(screen.getByTestId('certificate-line').querySelector('i')!.textContent).toMatch(/^Звание, Должность, /);
  });

  it('closes and generates on the button', () => {
    const calls: string[] = [];
    render(<Harness onGenerate={() => calls.push('generate')} onClose={() => calls.push('close')} />);
    fireEvent.change(screen.getByLabelText('Зам. начальника подразделения (Инициалы, фамилия)'), {
      target: { value: 'И.С. Белов' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Сгенерировать Аттестат' }));
    expect(calls).toEqual(['close', 'generate']);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
